#pragma once
// Text to integer, accepting exactly: leading spaces (code 32), then an optional sign and
// decimal digits, or "$" and hexadecimal digits, and nothing after.

#include <cstdint>
#include <stdexcept>
#include <string>

class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws EConvertError "'<texte>' n'est pas une valeur entière correcte".
std::int32_t LireEntier(const std::string& texte);
