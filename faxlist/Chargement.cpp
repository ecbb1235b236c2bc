#include "faxlist/Chargement.h"

#include "journal/LectureJournal.h"

#include <windows.h>

namespace {

// Number of whole records the journal holds now, or 0 when its size is unknown.
std::size_t FichesAttendues(const std::string& journal) {
    WIN32_FILE_ATTRIBUTE_DATA infos;
    if (!GetFileAttributesExA(journal.c_str(), GetFileExInfoStandard, &infos))
        return 0;
    const unsigned long long taille = (static_cast<unsigned long long>(infos.nFileSizeHigh) << 32) | infos.nFileSizeLow;
    return static_cast<std::size_t>(taille / FaxRecu::Longueur);
}

} // namespace

unsigned long long RemplirLignes(std::vector<LigneFax>& lignes, const std::string& journal) {
    // Room for every record up front: a million rows never pass through a doubling, whose
    // old and new blocks would both be alive at once. A list much larger than the new
    // journal gives its memory back.
    const std::size_t attendues = FichesAttendues(journal);
    if (lignes.capacity() > 2 * attendues + 1024)
        std::vector<LigneFax>().swap(lignes);
    lignes.clear();
    lignes.reserve(attendues);

    unsigned long long lus = 0;
    LireJournalParBlocs(journal, [&lignes, &lus](std::span<const FaxRecu> fiches) {
        lus += fiches.size() * FaxRecu::Longueur;
        for (const FaxRecu& fiche : fiches)
            if (fiche.EstListe())
                lignes.emplace_back(fiche);
    });
    return lus;
}
