#pragma once
// What Tramel remembers between runs, per user: values of HKCU\Software\Tramel.

#include <windows.h>

#include <optional>
#include <string>

constexpr char CleTramel[] = "Software\\Tramel";

std::optional<DWORD> LireNombre(const char* nom);
std::optional<std::string> LireTexte(const char* nom);
std::optional<std::string> LireOctetsRegistre(const char* nom);
// Failures are ignored: a place or a choice not remembered is no reason to bother the user.
void EcrireNombre(const char* nom, DWORD valeur);
void EcrireTexte(const char* nom, const std::string& valeur);
void EcrireOctetsRegistre(const char* nom, const std::string& octets);
void EffacerValeur(const char* nom);
