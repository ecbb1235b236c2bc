#pragma once
// Texts from a disk shown as they are held: a control character (a line break in a sender,
// for instance) would otherwise start a line of a message, the report or the history that the
// record never wrote.

#include <string>

// "¤" in Windows-1252, in place of each control character.
constexpr char CaractereRemplacement = '\xA4';

// The text with every control character (below 32, 127, and the bytes Windows-1252 turns into
// C1 controls) replaced by CaractereRemplacement; every other byte as it was.
std::string TexteVisible(std::string texte);
