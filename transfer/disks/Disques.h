#pragma once
// The disks Tramel can carry faxes to: the floppy drive A: and every ready removable drive.
// A disk other than A: is remembered by its volume, not its letter, since Windows mounts a
// USB stick under whatever letter is free. Probing a drive never lets Windows ask for a disk.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct Disque {
    char lettre = 'A';
    bool pret = false;     // a volume is mounted and answers
    DWORD serie = 0;       // the volume's serial number, when ready
    std::string etiquette; // the volume's label, when ready

    bool operator==(const Disque&) const = default;
};

// What is remembered of the chosen disk: A: as the drive (any floppy in it), another disk
// as its volume.
struct DisqueRetenu {
    bool lecteurA = true;
    DWORD serie = 0;
    std::string etiquette;
};

// The drive of this letter as it is now.
Disque SonderDisque(char lettre);

// The disk chosen at this letter is still the one remembered there (a stick swapped under the
// same letter is not). A: is the drive, whatever floppy is in it.
bool DisqueToujoursLa(char lettre, const DisqueRetenu& retenu);

// A: whenever the drive exists, then every ready removable drive, by letter.
std::vector<Disque> ListerDisques();

// The letters of the drives and their types, read without touching any medium: a change
// tells that a disk appeared or went.
std::string EmpreinteLecteurs();

// The letter of the remembered disk among those listed; 'A' for A:, or when the disk is absent.
char RetrouverDisque(const std::vector<Disque>& disques, const DisqueRetenu& retenu);

DisqueRetenu Retenir(const Disque& disque);

// The text the disk list shows: "A:", "E: CLE USB".
std::string TexteDisque(const Disque& disque);
