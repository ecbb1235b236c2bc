/*
 * Converts Windows-1252 fields to UTF-8 and joins them into one CSV line. LigneCsv passes each
 * field through ChampCsv, which converts it with EnUtf8 before deciding on quotes, so the tests
 * and the quoting work on the bytes the file will hold.
 */
#include "transfer/history/LigneCsv.h"

#include <cstdint>
#include <string_view>

namespace {

// Windows-1252 from 0x80 to 0x9F; the five bytes without a character are the C1 controls of
// the same number, as Windows converts them. Every other byte is its own code point.
constexpr std::uint16_t Plage80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough, since no point in Plage80 goes beyond 0x2122. The euro sign, 0x20AC,
// becomes E2 82 AC; "é", 0xE9, becomes C3 A9.
void AjouterUtf8(std::string& utf8, std::uint32_t point) {
    if (point < 0x80) {
        utf8 += static_cast<char>(point);
    } else if (point < 0x800) {
        utf8 += static_cast<char>(0xC0 | (point >> 6));
        utf8 += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        utf8 += static_cast<char>(0xE0 | (point >> 12));
        utf8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (point & 0x3F));
    }
}

} // namespace

std::string EnUtf8(const std::string& texte) {
    std::string utf8;
    utf8.reserve(texte.size());
    for (const char c : texte) {
        const auto octet = static_cast<unsigned char>(c);
        AjouterUtf8(utf8, octet >= 0x80 && octet < 0xA0 ? Plage80[octet - 0x80] : octet);
    }
    return utf8;
}

std::string ChampCsv(const std::string& texte) {
    const std::string utf8 = EnUtf8(texte);
    // Looking at one byte is enough, as these characters are all ASCII and no byte of a longer
    // UTF-8 sequence can equal one.
    const bool formule = !utf8.empty() && std::string_view("=+-@\t\r").find(utf8.front()) != std::string_view::npos;
    if (!formule && utf8.find_first_of(";\"\r\n") == std::string::npos)
        return utf8;
    std::string champ = formule ? "\"'" : "\"";
    for (const char c : utf8) {
        // Inside quotes a quote is written twice: a"b gives "a""b", and =1 gives "'=1".
        if (c == '"')
            champ += '"';
        champ += c;
    }
    return champ + "\"";
}

std::string LigneCsv(const std::vector<std::string>& champs) {
    std::string ligne;
    for (std::size_t i = 0; i < champs.size(); ++i) {
        if (i > 0)
            ligne += ';';
        ligne += ChampCsv(champs[i]);
    }
    return ligne;
}
