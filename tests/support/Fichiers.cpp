#include "tests/support/Fichiers.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <cstring>
#include <stdexcept>

namespace {

void PoserTexte(FaxRecu& f, std::size_t offset, std::size_t largeur, const std::string& texte) {
    // Bytes after the text keep their pattern unless the text leaves room for a NUL.
    std::size_t n = std::min(largeur, texte.size());
    std::memcpy(f.octets.data() + offset, texte.data(), n);
    if (n < largeur)
        f.octets[offset + n] = 0;
}

void PoserMot(FaxRecu& f, std::size_t offset, std::uint16_t v) {
    f.octets[offset] = static_cast<unsigned char>(v & 0xFF);
    f.octets[offset + 1] = static_cast<unsigned char>(v >> 8);
}

} // namespace

DossierTemporaire::DossierTemporaire() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static unsigned compteur = 0;
    for (;;) {
        std::string essai = std::string(temp) + "tramel" + std::to_string(GetCurrentProcessId()) + "_" +
                            std::to_string(++compteur);
        if (CreateDirectoryA(essai.c_str(), nullptr)) {
            chemin_ = essai + "\\";
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create " + essai);
    }
}

DossierTemporaire::~DossierTemporaire() { SupprimerArborescence(chemin_); }

void ViderDossier(const std::string& dossier) {
    std::string base = dossier;
    if (!base.empty() && base.back() != '\\')
        base += '\\';
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((base + "*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string nom = d.cFileName;
        if (nom == "." || nom == "..")
            continue;
        std::string chemin = base + nom;
        SetFileAttributesA(chemin.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            SupprimerArborescence(chemin);
        else
            DeleteFileA(chemin.c_str());
    } while (FindNextFileA(h, &d));
    FindClose(h);
}

void SupprimerArborescence(const std::string& dossier) {
    if (dossier.empty())
        return;
    ViderDossier(dossier);
    std::string sans = dossier;
    if (sans.back() == '\\')
        sans.pop_back();
    SetFileAttributesA(sans.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(sans.c_str());
}

std::vector<std::string> ContenuDossier(const std::string& dossier) {
    std::vector<std::string> noms;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((dossier + "*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE)
        return noms;
    do {
        const std::string nom = d.cFileName;
        if (nom != "." && nom != "..")
            noms.push_back(nom);
    } while (FindNextFileA(h, &d));
    FindClose(h);
    std::sort(noms.begin(), noms.end());
    return noms;
}

std::string LireOctets(const std::string& chemin) {
    HANDLE h = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot read " + chemin);
    std::string octets;
    char tampon[65536];
    DWORD lus = 0;
    while (ReadFile(h, tampon, sizeof tampon, &lus, nullptr) && lus > 0)
        octets.append(tampon, lus);
    CloseHandle(h);
    return octets;
}

void EcrireOctets(const std::string& chemin, std::string_view octets) {
    HANDLE h = CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot write " + chemin);
    DWORD ecrits = 0;
    BOOL ok = octets.empty() || WriteFile(h, octets.data(), static_cast<DWORD>(octets.size()), &ecrits, nullptr);
    CloseHandle(h);
    if (!ok || ecrits != octets.size())
        throw std::runtime_error("short write " + chemin);
}

void AjouterCommeTelvio(const std::string& chemin, std::string_view octets) {
    HANDLE h = CreateFileA(chemin.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + chemin);
    DWORD ecrits = 0;
    const BOOL ok = WriteFile(h, octets.data(), static_cast<DWORD>(octets.size()), &ecrits, nullptr);
    CloseHandle(h);
    if (!ok || ecrits != octets.size())
        throw std::runtime_error("short write " + chemin);
}

bool Existe(const std::string& chemin) { return GetFileAttributesA(chemin.c_str()) != INVALID_FILE_ATTRIBUTES; }

FaxRecu FaireFiche(const ChampsFiche& c, unsigned graine) {
    FaxRecu f;
    for (std::size_t i = 0; i < FaxRecu::Longueur; ++i)
        f.octets[i] = static_cast<unsigned char>((i * 7 + graine * 31 + 1) | 1); // never NUL
    PoserTexte(f, 1, 21, c.emetteur);
    PoserTexte(f, 89, 8, c.date);
    PoserTexte(f, 99, 8, c.heure);
    PoserTexte(f, 109, 12, c.fichier);
    PoserMot(f, 146, c.pages);
    PoserTexte(f, 148, 8, c.duree);
    PoserMot(f, 158, c.codeErreur);
    PoserMot(f, 160, c.resolution);
    PoserMot(f, 162, c.vitesse);
    PoserMot(f, 191, c.present);
    auto t = static_cast<std::uint32_t>(c.taille);
    for (int i = 0; i < 4; ++i)
        f.octets[235 + i] = static_cast<unsigned char>(t >> (8 * i));
    PoserTexte(f, 252, 31, c.remarque);
    return f;
}

std::string OctetsJournal(const std::vector<FaxRecu>& fiches) {
    std::string octets;
    for (const auto& f : fiches)
        octets.append(reinterpret_cast<const char*>(f.octets.data()), f.octets.size());
    return octets;
}

std::vector<FaxRecu> FichesDe(const std::string& octets) {
    std::vector<FaxRecu> fiches(octets.size() / FaxRecu::Longueur);
    for (std::size_t i = 0; i < fiches.size(); ++i)
        std::memcpy(fiches[i].octets.data(), octets.data() + i * FaxRecu::Longueur, FaxRecu::Longueur);
    return fiches;
}

namespace {

// The Unix path of a Windows path, from Wine's own function.
std::string CheminUnix(const std::string& chemin) {
    using Fonction = char*(CDECL*)(LPCWSTR);
    const auto convertir = reinterpret_cast<Fonction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!convertir)
        throw std::runtime_error("symbolic links of the tests need Wine");
    const std::wstring large(chemin.begin(), chemin.end());
    char* unix = convertir(large.c_str());
    if (!unix)
        throw std::runtime_error("no Unix path for " + chemin);
    std::string resultat = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return resultat;
}

} // namespace

namespace {

// Runs a Unix program (Wine starts one given by its path like a Windows one, without waiting
// for its end), then waits until fait() holds.
void LancerUnix(const char* programme, std::string commande, const std::function<bool()>& fait) {
    STARTUPINFOA demarrage{};
    demarrage.cb = sizeof demarrage;
    PROCESS_INFORMATION processus{};
    if (!CreateProcessA(programme, commande.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &demarrage,
                        &processus))
        throw std::runtime_error("cannot start " + commande);
    CloseHandle(processus.hThread);
    CloseHandle(processus.hProcess);
    const DWORD debut = GetTickCount();
    while (!fait()) {
        if (GetTickCount() - debut > 30000)
            throw std::runtime_error("not done: " + commande);
        Sleep(10);
    }
}

} // namespace

void LienSymbolique(const std::string& cible, const std::string& lien) {
    LancerUnix("Z:\\bin\\ln", "ln -sfn \"" + CheminUnix(cible) + "\" \"" + CheminUnix(lien) + "\"",
               [&] { return Existe(lien); });
}

void OterLien(const std::string& lien) {
    if (Existe(lien))
        LancerUnix("Z:\\bin\\rm", "rm -f \"" + CheminUnix(lien) + "\"", [&] { return !Existe(lien); });
}
