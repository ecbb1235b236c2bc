#include "journal/LectureJournal.h"

#include "journal/Decoupage.h"
#include "journal/Empreinte.h"
#include "journal/OuvertureJournal.h"

#include <algorithm>

JournalLu LireJournalParBlocs(const std::string& chemin, const std::function<void(std::span<const FaxRecu>)>& recevoir,
                              const ReglagesLecture& reglages) {
    constexpr std::size_t L = FaxRecu::Longueur;
    VerifierChemin(chemin);
    Poignee fichier = reglages.ecriture ? Ouvrir(chemin, OPEN_EXISTING) : OuvrirLecture(chemin);
    JournalLu lu;
    lu.identite = IdentiteDe(fichier.Get());
    Empreinte empreinte;

    long long taille = Taille(fichier.Get());
    // A small journal gets a buffer of its size, not the whole block: fresh memory costs
    // its first touch, more than reading a small journal does.
    const std::size_t voulu =
        std::min<std::size_t>(reglages.octetsParBloc, static_cast<std::size_t>(std::max(taille, 64LL * 1024)));
    const DWORD bloc = static_cast<DWORD>(std::clamp<std::size_t>(voulu, 1, std::size_t{1} << 30));
    DecoupageFiches decoupage(bloc);

    long long lus = 0; // bytes of the file read so far
    for (;;) {
        // The length again whenever what it promised is read: records appended meanwhile
        // are listed too, and a tail shorter than a record is read, never skipped.
        if (lus >= taille) {
            taille = Taille(fichier.Get());
            if (lus >= taille)
                break;
        }
        DWORD n = 0;
        if (!ReadFile(fichier.Get(), decoupage.Place(), bloc, &n, nullptr))
            EchecSysteme();
        if (reglages.apresBloc)
            reglages.apresBloc();
        if (n == 0) {
            // The file was cut under us: what it still holds was read.
            taille = Taille(fichier.Get());
            if (lus < taille)
                throw EInOutError(CodeLectureCourte);
            break;
        }
        lus += n;
        const std::span<const FaxRecu> fiches = decoupage.Completer(n);
        if (!fiches.empty()) {
            empreinte.Ajouter(fiches);
            lu.octets += static_cast<long long>(fiches.size() * L);
            recevoir(fiches);
        }
    }
    if (!CloseHandle(fichier.Lacher()))
        EchecSysteme();
    lu.empreinte = empreinte.Valeur();
    lu.octetsIncomplets = decoupage.Reste();
    return lu;
}

void LireJournal(const std::string& chemin, const std::function<void(const FaxRecu&)>& recevoir) {
    const JournalLu lu = LireJournalParBlocs(chemin, [&recevoir](std::span<const FaxRecu> fiches) {
        for (const FaxRecu& fiche : fiches)
            recevoir(fiche);
    });
    if (lu.octetsIncomplets > 0)
        throw EInOutError(CodeLectureCourte);
}
