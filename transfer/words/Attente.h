#pragma once
// The band's words while the window waits for a disk: what it reads, and what to do when the
// disk does not answer. The disk is named by a path on it.

#include <string>

// "Lecture de la disquette A…", "Lecture du disque E…", with how to give up.
std::string TexteLecture(const std::string& chemin);
// The disk has not answered for a long while: why, and what to do.
std::string TexteSansReponse(const std::string& chemin);
