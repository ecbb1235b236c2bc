#pragma once
// One Tramel per PC: two would rewrite the same journals under each other, also from two
// Windows sessions (fast user switching, remote desktop). The first start holds a named
// shared block of its session that tells its window thread, and a name of the whole machine.
// A second start in the same session brings that window (or the box it shows) to the front
// and ends; one in another session tells its user and ends.

#include <windows.h>

#include <string>

// Where another Tramel runs, from what a start found.
enum class AutreTramel { Aucun, MemeSession, AutreSession };

// The pure rule: the session's block tells a Tramel of this session, which is brought to the
// front; otherwise the machine's name taken tells one of another session.
AutreTramel QuelAutreTramel(bool blocDeSessionPris, bool nomDeMachinePris);

class InstanceUnique {
public:
    // nomSession: the shared block's name, in the session's namespace; nomMachine: a name in
    // the machine's namespace. The same for every start of the program.
    InstanceUnique(const std::string& nomSession, const std::string& nomMachine);
    ~InstanceUnique();
    InstanceUnique(const InstanceUnique&) = delete;
    InstanceUnique& operator=(const InstanceUnique&) = delete;

    // True for the only start; also when a name could not be made at all, since a program
    // that cannot tell is better running than refusing to.
    bool Premiere() const { return autre_ == AutreTramel::Aucun; }
    AutreTramel Autre() const { return autre_; }
    // For a later start of the same session: waits up to delaiMs for the first one's window,
    // brings it to the front (restored if minimised). False when no window showed in time.
    bool AmenerPremiere(DWORD delaiMs) const;

private:
    HANDLE bloc_ = nullptr;
    HANDLE machine_ = nullptr;
    AutreTramel autre_ = AutreTramel::Aucun;
};

// What the user of another session is told, in one box.
extern const char MessageAutreSession[];

// The names every start of Tramel uses: per Windows session, and for the whole PC.
inline constexpr char NomInstanceTramel[] = "Local\\Tramel.InstanceUnique";
inline constexpr char NomMachineTramel[] = "Global\\Tramel.UnParPC";
