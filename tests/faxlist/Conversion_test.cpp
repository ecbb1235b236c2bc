// Text to integer: the exact forms accepted and the message of everything else.

#include "faxlist/Conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Accepte {
    std::string texte;
    std::int32_t valeur;
};

const Accepte TextesAcceptes[] = {
    {"0", 0},
    {"7", 7},
    {"05", 5},
    {" 5", 5},
    {"   42", 42},
    {"+5", 5},
    {"-5", -5},
    {"-0", 0},
    {" -12", -12},
    {"$1F", 31},
    {"$1f", 31},
    {"$F", 15},
    {"  $a", 10},
    {"$0", 0},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"$7FFFFFFF", 2147483647},
    {"$FFFFFFFF", -1}, // hexadecimal gives the 32 bits as they are
    {"0000000000012", 12},
};

const std::string TextesRefuses[] = {
    "",
    " ",
    "+",
    "-",
    "$",
    " $",
    "5 ",
    "1:",
    ":5",
    "\t5",
    "5\t",
    "\n5",
    "1.5",
    "1,5",
    "0x1F",
    "$G",
    "$1G",
    "+$1",
    "$-1",
    "- 5",
    "+-5",
    "5-",
    "ab",
    "2147483648",
    "-2147483649",
    "$100000000",
    "\xA0\x35", // a non-breaking space, then 5: only code 32 is a space
};

} // namespace

TEST(Conversion, AcceptsSpacesThenSignedDecimalOrDollarHexadecimal) {
    for (const auto& cas : TextesAcceptes) {
        SCOPED_TRACE("'" + cas.texte + "'");
        EXPECT_EQ(LireEntier(cas.texte), cas.valeur);
    }
}

TEST(Conversion, RefusesEverythingElseNamingTheText) {
    for (const auto& texte : TextesRefuses) {
        SCOPED_TRACE("'" + texte + "'");
        try {
            LireEntier(texte);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + texte + "' n'est pas une valeur enti\xE8re correcte");
        }
    }
}
