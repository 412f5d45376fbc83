#include "flight/NumericAnswer.h"

#include <charconv>
#include <string>
#include <system_error>

namespace lumiva {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

/// A numeric text split by the grammar, in the form std::from_chars reads, with what decides whether a
/// number it cannot hold is too large or too small.
struct Scanned {
    std::string text;  // sign, digits, '.', exponent: no blanks and no comma
    bool negative = false;
    int significantWholeDigits = 0;  // digits before the separator after leading zeros
    int zerosAfterSeparator = 0;     // zeros right after the separator when there are no such digits
    long exponent = 0;               // held within a bound far beyond any double
};

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::optional<Scanned> scan()
    {
        if (peek() == '+' || peek() == '-') {
            out_.negative = peek() == '-';
            out_.text += next();
        }
        const int whole = digits(true);
        int fraction = 0;
        if (peek() == '.' || peek() == ',') {
            next();
            out_.text += '.';
            fraction = digits(false);
        }
        if (whole + fraction == 0) return std::nullopt;
        if (peek() == 'e' || peek() == 'E') {
            out_.text += next();
            if (!exponent()) return std::nullopt;
        }
        if (pos_ != text_.size()) return std::nullopt;
        return out_;
    }

private:
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    char next() { return text_[pos_++]; }

    int digits(bool whole)
    {
        int count = 0;
        bool significant = false;
        for (; isDigit(peek()); ++count) {
            const char c = next();
            out_.text += c;
            significant = significant || c != '0';
            if (whole && significant) ++out_.significantWholeDigits;
            if (!whole && !significant && out_.significantWholeDigits == 0) ++out_.zerosAfterSeparator;
        }
        return count;
    }

    bool exponent()
    {
        bool negative = false;
        if (peek() == '+' || peek() == '-') {
            negative = peek() == '-';
            out_.text += next();
        }
        if (!isDigit(peek())) return false;
        constexpr long bound = 1'000'000;
        long value = 0;
        while (isDigit(peek())) {
            const char c = next();
            out_.text += c;
            if (value < bound) value = value * 10 + (c - '0');
        }
        out_.exponent = negative ? -value : value;
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    Scanned out_;
};

/// For a number that a double cannot hold: whether it is too small (rather than too large), judged by the
/// power of ten of its first significant digit.
bool underflows(const Scanned& s)
{
    const long magnitude = s.significantWholeDigits > 0 ? s.significantWholeDigits + s.exponent
                                                        : s.exponent - s.zerosAfterSeparator;
    return magnitude <= 0;
}

}  // namespace

std::optional<double> numericValue(std::string_view answer)
{
    const std::optional<Scanned> scanned = Scanner(trimmed(answer)).scan();
    if (!scanned) return std::nullopt;
    const std::string& text = scanned->text;
    // from_chars does not take a leading '+'.
    const char* first = text.data() + (text.front() == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (!underflows(*scanned)) return std::nullopt;
        return scanned->negative ? -0.0 : 0.0;
    }
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace lumiva
