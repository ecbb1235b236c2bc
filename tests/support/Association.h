#pragma once
// A file type associated, for the test's time, with a command of the test's own; the type's
// association before it is put back after.

#include <windows.h>

#include <string>

class AssociationEssai {
public:
    // type: ".csv"; commande: what "open" runs, "%1" standing for the file.
    AssociationEssai(const std::string& type, const std::string& commande) : type_(type) {
        char ancien[256] = "";
        LONG taille = sizeof ancien;
        if (RegQueryValueA(HKEY_CLASSES_ROOT, type_.c_str(), ancien, &taille) == ERROR_SUCCESS)
            ancien_ = ancien;
        RegSetValueA(HKEY_CLASSES_ROOT, type_.c_str(), REG_SZ, Classe, 0);
        RegSetValueA(HKEY_CLASSES_ROOT, (std::string(Classe) + "\\shell\\open\\command").c_str(), REG_SZ,
                     commande.c_str(), 0);
    }
    ~AssociationEssai() {
        for (const char* cle : {"\\shell\\open\\command", "\\shell\\open", "\\shell", ""})
            RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(Classe) + cle).c_str());
        if (ancien_.empty())
            RegDeleteKeyA(HKEY_CLASSES_ROOT, type_.c_str());
        else
            RegSetValueA(HKEY_CLASSES_ROOT, type_.c_str(), REG_SZ, ancien_.c_str(), 0);
    }
    AssociationEssai(const AssociationEssai&) = delete;
    AssociationEssai& operator=(const AssociationEssai&) = delete;

private:
    static constexpr char Classe[] = "TramelEssai.type";
    std::string type_, ancien_;
};
