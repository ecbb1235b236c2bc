/*
 * Describes drives as Disque values and matches them against a remembered volume. SonderDisque
 * does the probing; ListerDisques and DisqueToujoursLa build on it, while RetrouverDisque works
 * only on a list already made. A: is settled by its letter throughout, other disks by serial
 * number and label together.
 */
#include "transfer/disks/Disques.h"

#include "journal/Regard.h"
#include "journal/SansBoiteSysteme.h"
#include "transfer/disks/Chemins.h"

Disque SonderDisque(char lettre) {
    Regarder(RacineDe(lettre).c_str());
    SansBoiteSysteme sansBoite;
    Disque disque;
    disque.lettre = lettre;
    char etiquette[MAX_PATH + 1] = "";
    DWORD serie = 0;
    // The root is asked too: a volume's description may outlive its medium in a cache.
    if (GetVolumeInformationA(RacineDe(lettre).c_str(), etiquette, sizeof etiquette, &serie, nullptr, nullptr, nullptr,
                              0) &&
        GetFileAttributesA(RacineDe(lettre).c_str()) != INVALID_FILE_ATTRIBUTES) {
        // Serial and label are filled in only together with pret, so a drive that does not answer
        // keeps 0 and an empty label.
        disque.pret = true;
        disque.serie = serie;
        disque.etiquette = etiquette;
    }
    return disque;
}

bool DisqueToujoursLa(char lettre, const DisqueRetenu& retenu) {
    if (lettre == 'A')
        return true; // the floppy drive, whatever floppy is in it
    const Disque present = SonderDisque(lettre);
    return present.pret && present.serie == retenu.serie && present.etiquette == retenu.etiquette;
}

std::vector<Disque> ListerDisques() {
    std::vector<Disque> disques;
    const DWORD lecteurs = GetLogicalDrives();
    // Bit 0 stands for A:, which is listed even when it is not ready; the loop below drops other
    // drives that are not.
    if (lecteurs & 1)
        disques.push_back(SonderDisque('A'));
    for (char lettre = 'B'; lettre <= 'Z'; ++lettre) {
        if (!(lecteurs & (1u << (lettre - 'A'))) || GetDriveTypeA(RacineDe(lettre).c_str()) != DRIVE_REMOVABLE)
            continue;
        Disque disque = SonderDisque(lettre);
        if (disque.pret)
            disques.push_back(std::move(disque));
    }
    return disques;
}

std::string EmpreinteLecteurs() {
    const DWORD lecteurs = GetLogicalDrives();
    std::string empreinte;
    for (char lettre = 'A'; lettre <= 'Z'; ++lettre) {
        // Bit 2 is C:, so a removable A: (type 2) and a fixed C: (type 3) give "A2C3".
        if (lecteurs & (1u << (lettre - 'A'))) {
            empreinte += lettre;
            empreinte += static_cast<char>('0' + GetDriveTypeA(RacineDe(lettre).c_str()));
        }
    }
    return empreinte;
}

char RetrouverDisque(const std::vector<Disque>& disques, const DisqueRetenu& retenu) {
    if (retenu.lecteurA)
        return 'A';
    for (const Disque& disque : disques) {
        // Two volumes with the same serial and label cannot be told apart: the first listed wins.
        if (disque.lettre != 'A' && disque.pret && disque.serie == retenu.serie && disque.etiquette == retenu.etiquette)
            return disque.lettre;
    }
    return 'A';
}

DisqueRetenu Retenir(const Disque& disque) {
    if (disque.lettre == 'A')
        return {};
    return {false, disque.serie, disque.etiquette};
}

std::string TexteDisque(const Disque& disque) {
    // The root "E:\" is cut to "E:".
    std::string texte = RacineDe(disque.lettre).substr(0, 2);
    if (disque.lettre != 'A' && !disque.etiquette.empty())
        texte += " " + disque.etiquette;
    return texte;
}
