#include "faxlist/Chargement.h"

#include "journal/LectureJournal.h"

#include <windows.h>

#include <algorithm>
#include <new>

namespace {

// Number of whole records the journal holds now, or 0 when its size is unknown.
unsigned long long FichesAttendues(const std::string& journal) {
    WIN32_FILE_ATTRIBUTE_DATA infos;
    if (!GetFileAttributesExA(journal.c_str(), GetFileExInfoStandard, &infos))
        return 0;
    const unsigned long long taille = (static_cast<unsigned long long>(infos.nFileSizeHigh) << 32) | infos.nFileSizeLow;
    return taille / FaxRecu::Longueur;
}

// A list of that many rows fits what the process can still commit and address. A 32-bit
// program meets its address space long before a disk's size limit; reserving would fail
// anyway, this says so before a read.
bool TientEnMemoire(unsigned long long fiches) {
    MEMORYSTATUSEX etat{};
    etat.dwLength = sizeof etat;
    if (!GlobalMemoryStatusEx(&etat))
        return true; // unknown: the allocation itself will tell
    if (fiches > std::vector<LigneFax>().max_size())
        return false;
    const unsigned long long octets = fiches * sizeof(LigneFax);
    return octets <= etat.ullAvailVirtual && octets <= etat.ullAvailPageFile;
}

} // namespace

std::string RaisonTropGrand(const std::string& journal, unsigned long long octets, int bitsProgramme) {
    constexpr unsigned long long JournalPlausible = 4ULL << 30; // fifteen million faxes
    if (bitsProgramme < 64 && octets < JournalPlausible)
        return "Le journal " + journal +
               " est trop grand pour que la version 32 bits de Tramel le liste en mémoire : ouvrez-le avec la "
               "version 64 bits de Tramel.";
    return "Le journal " + journal +
           " est trop grand pour que Tramel le liste en mémoire : ce n'est sans doute pas un journal de fax ; "
           "vérifiez le disque.";
}

std::string RaisonTropGrand(const std::string& journal) {
    return RaisonTropGrand(journal, FichesAttendues(journal) * FaxRecu::Longueur);
}

std::size_t MargeAjouts(std::size_t lignes) {
    return std::max<std::size_t>(lignes / 4, 4096);
}

JournalLu RemplirLignes(std::vector<LigneFax>& lignes, const std::string& journal) {
    // Room for every record up front: a million rows never pass through a doubling, whose
    // old and new blocks would both be alive at once. A list much larger than the new
    // journal gives its memory back.
    const unsigned long long fiches = FichesAttendues(journal);
    if (!TientEnMemoire(fiches))
        throw std::bad_alloc();
    const auto attendues = static_cast<std::size_t>(fiches);
    if (lignes.capacity() > 2 * attendues + 2 * MargeAjouts(attendues))
        std::vector<LigneFax>().swap(lignes);
    lignes.clear();
    // Room for the records the fax program appends while the list is shown: rows added later
    // then never move the list to a larger block. Room not yet written costs address space,
    // not memory; a 32-bit program short of address space takes the list without it.
    try {
        lignes.reserve(attendues + MargeAjouts(attendues));
    } catch (const std::bad_alloc&) {
        lignes.reserve(attendues);
    }

    return LireJournalParBlocs(journal, [&lignes](std::span<const FaxRecu> fiches) {
        for (const FaxRecu& fiche : fiches)
            if (fiche.EstListe())
                lignes.emplace_back(fiche);
    });
}
