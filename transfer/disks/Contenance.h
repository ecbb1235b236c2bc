#pragma once
// What fits on the target disk, one rule for the band's forecast and for the transfer, so
// that the band never foretells more or fewer faxes than the transfer then carries. Each
// file takes whole allocation units (clusters), and each fax adds a record to the target
// journal, which takes one more unit whenever it grows into one. The faxes are taken in the
// transfer's order, and the first that does not fit ends it: the faxes that go are the
// first ones, and those that stay are all those after. Plain numbers: no file system here.

#include <cstddef>
#include <vector>

struct PlaceCible {
    unsigned long long libres = 0;  // free bytes
    unsigned long long grappe = 1;  // bytes of an allocation unit; 0 or 1 counts bytes alone
    unsigned long long journal = 0; // bytes of the target journal now; 0 when there is none yet
};

// Bytes that a file of this size takes on the disk: whole allocation units.
unsigned long long Encombrement(unsigned long long octets, unsigned long long grappe);

class Contenance {
public:
    explicit Contenance(const PlaceCible& place) : place_(place) {}
    // True when a fax whose file weighs taille fits, its record with it, in what is left: its
    // room is then taken. Once one has not fitted, no other is taken.
    bool Prendre(unsigned long long taille);

private:
    PlaceCible place_;
    bool plein_ = false;
};


// True when nombre faxes weighing octets together surely all fit, whatever their sizes one
// by one: the band then need not go through a large selection fax by fax.
bool ToutTient(std::size_t nombre, unsigned long long octets, const PlaceCible& place);
