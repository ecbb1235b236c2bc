#pragma once
// One Tramel at a time: two would rewrite the same journals under each other. The first
// start holds a named shared block that tells its window thread; a second start finds the
// block, brings that thread's window (or the box it shows) to the front and ends.

#include <windows.h>

#include <string>

class InstanceUnique {
public:
    // nom: the shared block's name, the same for every start of the program.
    explicit InstanceUnique(const std::string& nom);
    ~InstanceUnique();
    InstanceUnique(const InstanceUnique&) = delete;
    InstanceUnique& operator=(const InstanceUnique&) = delete;

    // True for the only start; also when the block could not be made at all, since a
    // program that cannot tell is better running than refusing to.
    bool Premiere() const { return premiere_; }
    // For a later start: waits up to delaiMs for the first one's window, brings it to the
    // front (restored if minimised). False when no window showed in time.
    bool AmenerPremiere(DWORD delaiMs) const;

private:
    HANDLE bloc_ = nullptr;
    bool premiere_ = true;
};

// The name every start of Tramel uses, per Windows session.
inline constexpr char NomInstanceTramel[] = "Local\\Tramel.InstanceUnique";
