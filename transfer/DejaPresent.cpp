#include "transfer/DejaPresent.h"

#include "journal/LectureJournal.h"
#include "journal/Poignee.h"
#include "transfer/CopieVerifiee.h"
#include "transfer/MemeFax.h"
#include "transfer/NomLibre.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

Poignee Ouvrir(const std::string& chemin) {
    return Poignee(CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

} // namespace

bool MemeContenu(const std::string& a, const std::string& b) {
    Poignee fa = Ouvrir(a);
    Poignee fb = Ouvrir(b);
    LARGE_INTEGER ta{}, tb{};
    if (!fa.Valide() || !fb.Valide() || !GetFileSizeEx(fa.Get(), &ta) || !GetFileSizeEx(fb.Get(), &tb) ||
        ta.QuadPart != tb.QuadPart)
        return false;
    constexpr DWORD Bloc = 64 * 1024;
    std::vector<char> ba(Bloc), bb(Bloc);
    for (;;) {
        DWORD la = 0, lb = 0;
        if (!LireTout(fa.Get(), ba.data(), Bloc, la) || !LireTout(fb.Get(), bb.data(), Bloc, lb) || la != lb)
            return false;
        if (std::memcmp(ba.data(), bb.data(), la) != 0)
            return false;
        if (la < Bloc)
            return true;
    }
}

void FaxPresents::Lire(const std::string& journal, const std::string& dossier, const std::vector<FaxRecu>& cherches) {
    dossier_ = dossier;
    noms_.clear();
    cherches_.clear();
    for (const FaxRecu& fiche : cherches)
        cherches_.insert(CleSansNom(fiche));
    try {
        LireJournal(journal, [this](const FaxRecu& fiche) {
            if (fiche.EstListe() && cherches_.count(CleSansNom(fiche)) > 0)
                Ajouter(fiche);
        });
    } catch (...) {
        // No journal yet, or one torn at its end: what was read is what the target holds.
    }
}

void FaxPresents::Ajouter(const FaxRecu& fiche) {
    if (fiche.EstListe())
        noms_.emplace(CleSansNom(fiche), fiche.Fichier());
}

bool FaxPresents::Contient(const FaxRecu& fiche, const std::string& fichierSource) const {
    const auto [debut, fin] = noms_.equal_range(CleSansNom(fiche));
    for (auto it = debut; it != fin; ++it) {
        if (EstNomSimple(it->second) && MemeContenu(fichierSource, dossier_ + it->second))
            return true;
    }
    return false;
}
