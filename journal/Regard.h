#pragma once
// Test hook, told of each look at a drive outside a transfer (a drive probed, a followed
// journal opened, a folder watched), with the path looked at and on the looking thread;
// null in the program. It shows which looks can spin a floppy, and on which thread.

inline void (*RegardObserve)(const char* chemin) = nullptr;

inline void Regarder(const char* chemin) {
    if (RegardObserve)
        RegardObserve(chemin);
}
