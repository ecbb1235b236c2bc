/*
 * Decides whether a target already holds a fax, by record first and by file content second. Lire
 * must run first: it sets the folder and the keys sought, then fills noms_ from the journal.
 * Contient looks a record up there and has MemeContenu read the files of the matching names only.
 */
#include "transfer/carry/DejaPresent.h"

#include "journal/LectureJournal.h"
#include "journal/Poignee.h"
#include "journal/SurDisque.h"
#include "transfer/carry/CopieVerifiee.h"
#include "transfer/carry/MemeFax.h"
#include "transfer/names/NomLibre.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

Poignee Ouvrir(const std::string& chemin) {
    // Others may read or write the file meanwhile, but without delete sharing it cannot be deleted
    // or renamed while this handle is open.
    Poignee fichier(CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | SansSuivreLiens(chemin), nullptr));
    // A link on the disk is no copy of the fax, whatever it points to.
    if (fichier.Valide() && HorsDuDisque(fichier.Get(), chemin))
        return Poignee(INVALID_HANDLE_VALUE);
    return fichier;
}

} // namespace

bool MemeContenu(const std::string& a, const std::string& b, const std::function<bool()>& arret,
                 std::optional<FichierVu>* vuA) {
    Poignee fa = Ouvrir(a);
    Poignee fb = Ouvrir(b);
    LARGE_INTEGER ta{}, tb{};
    // Files of different sizes are told apart here, before a single block is read.
    if (!fa.Valide() || !fb.Valide() || !GetFileSizeEx(fa.Get(), &ta) || !GetFileSizeEx(fb.Get(), &tb) ||
        ta.QuadPart != tb.QuadPart)
        return false;
    const std::optional<FichierVu> vu = VuDe(fa.Get());
    constexpr DWORD Bloc = 16 * 1024;
    std::vector<char> ba(Bloc), bb(Bloc);
    for (;;) {
        if (arret && arret())
            return false;
        DWORD la = 0, lb = 0;
        if (!LireTout(fa.Get(), ba.data(), Bloc, la) || !LireTout(fb.Get(), bb.data(), Bloc, lb) || la != lb)
            return false;
        if (std::memcmp(ba.data(), bb.data(), la) != 0)
            return false;
        // A short block marks the end of both files. For 32768 bytes, two full blocks match, then
        // a third read of 0 bytes ends the loop.
        if (la < Bloc) {
            if (vuA)
                *vuA = vu;
            return true;
        }
    }
}

namespace {

// Thrown between two blocks when a stop is asked: the read ends there.
struct LectureArretee {};

} // namespace

bool FaxPresents::Lire(const std::string& journal, const std::string& dossier, const std::vector<FaxRecu>& cherches,
                       const std::function<bool()>& arret) {
    dossier_ = dossier;
    noms_.clear();
    cherches_.clear();
    for (const FaxRecu& fiche : cherches)
        cherches_.insert(CleSansNom(fiche));
    ReglagesLecture reglages;
    reglages.octetsParBloc = BlocPresents;
    // The block callback returns nothing, so an exception carries the stop out of the read; it is
    // caught below, apart from real failures.
    reglages.apresBloc = [&arret] {
        if (arret && arret())
            throw LectureArretee{};
    };
    try {
        LireJournalParBlocs(
            journal,
            [this](std::span<const FaxRecu> fiches) {
                // Ajouter does not look at cherches_, so the filter on the faxes sought belongs
                // here.
                for (const FaxRecu& fiche : fiches)
                    if (fiche.EstListe() && cherches_.count(CleSansNom(fiche)) > 0)
                        Ajouter(fiche);
            },
            reglages);
    } catch (const LectureArretee&) {
        return false;
    } catch (...) {
        // No journal yet, or one that fails part-way: what was read is what the target holds.
    }
    return true;
}

// Also called after each carry, so that a second selected row of the same fax finds the copy just
// made.
void FaxPresents::Ajouter(const FaxRecu& fiche) {
    // A name Tramel would not carry is no candidate: "..\F2.DAT" is not a file of the target.
    if (!fiche.EstListe() || !EstNomDeFax(fiche.Fichier()))
        return;
    auto& noms = noms_[CleSansNom(fiche)];
    // The size is tested before the insertion: with four names held, a fifth is dropped. A name
    // whose CleNom is already there changes nothing.
    if (noms.size() < CandidatsMax)
        noms.emplace(CleNom(fiche.Fichier()), fiche.Fichier());
}

bool FaxPresents::Contient(const FaxRecu& fiche, const std::string& fichierSource, const std::function<bool()>& arret,
                           std::optional<FichierVu>* vuSource) const {
    const auto trouve = noms_.find(CleSansNom(fiche));
    if (trouve == noms_.end())
        return false;
    // A stop makes each comparison answer false, so false may mean interrupted as well as absent.
    for (const auto& [cle, nom] : trouve->second) {
        if (MemeContenu(fichierSource, dossier_ + nom, arret, vuSource))
            return true;
    }
    return false;
}
