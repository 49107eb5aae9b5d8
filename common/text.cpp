/*
 * Converts between QString and Windows-1252 bytes at one character per byte, through byteFor and
 * charFor, and holds the text helpers the record code uses. Encoding never substitutes a
 * character: a character byteFor cannot map makes encodeText throw EncodingError naming it.
 * firstNonCp1252 and firstRefusedCharacter find such characters beforehand, so a form can refuse
 * them. Because each character is one byte, a text's length equals its encoded length, which
 * encodeText(text, width) relies on when padding.
 */
#include "text.h"

#include "errors.h"

#include <array>

namespace vt {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; the unassigned ones keep their C1 code point.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF equal their byte; any other code point is searched
// for in kHigh, whose index plus 0x80 gives the byte, and -1 means no byte holds it.
int byteFor(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

QChar charFor(unsigned char b) {
    // A NUL byte, as a zeroed record holds, reads as a space, so decoding and then encoding turns
    // NULs into spaces.
    if (b == 0)
        return QChar(u' ');
    if (b >= 0x80 && b <= 0x9F)
        return QChar(kHigh[b - 0x80]);
    return QChar(char16_t(b));
}

} // namespace

QString decodeText(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(charFor(static_cast<unsigned char>(b)));
    return out;
}

QByteArray encodeText(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        int b = byteFor(c.unicode());
        if (b < 0)
            throw EncodingError(
                QStringLiteral("Le caractère « %1 » ne peut pas être enregistré.")
                    .arg(firstNonCp1252(text)));
        out.append(static_cast<char>(b));
    }
    return out;
}

QByteArray encodeText(const QString& text, int width) {
    // The text is cut to width characters before encoding, so characters beyond the width are
    // never checked and cannot throw; "ABC" at width 5 gives "ABC" followed by two spaces.
    QByteArray out = encodeText(text.left(width));
    if (out.size() < width)
        out.append(QByteArray(width - out.size(), ' '));
    return out;
}

bool isCp1252(const QString& text) { return firstNonCp1252(text).isEmpty(); }

namespace {

// The character at `i` that Windows-1252 cannot hold, as a message shows it.
QString notCp1252At(const QString& text, qsizetype i) {
    // A character outside the basic plane is two UTF-16 units: both are shown.
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return text.mid(i, pair ? 2 : 1);
}

// A control character shows nothing of itself in a message: it is named.
QString controlName(QChar c) {
    switch (c.unicode()) {
    case u'\t':
        return QStringLiteral("tabulation");
    case u'\n':
        return QStringLiteral("saut de ligne");
    case u'\r':
        return QStringLiteral("retour chariot");
    default:
        // The code point is shown as four upper-case hex digits, so 0x1B becomes "U+001B
        // (contrôle)".
        return QStringLiteral("U+%1 (contrôle)")
            .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
    }
}

} // namespace

QString firstNonCp1252(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (byteFor(text[i].unicode()) < 0)
            return notCp1252At(text, i);
    return QString();
}

QString firstRefusedCharacter(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // C0 and C1 controls and DEL: Windows-1252 holds some, but a name or a town with
        // one would shift the columns of every list and print it stands in.
        if (text[i].category() == QChar::Other_Control)
            return controlName(text[i]);
        if (byteFor(text[i].unicode()) < 0)
            return notCp1252At(text, i);
    }
    return QString();
}

QStringView trimView(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.sliced(b, e - b);
}

QString trim(const QString& s) {
    const QStringView t = trimView(s);
    // The view's distance from the string's start is the count of leading spaces, so "  ab " gives
    // mid(2, 2), which is "ab".
    return t.isEmpty() ? s.mid(s.size(), 0) : s.mid(t.data() - s.constData(), t.size());
}

bool isBlank(const QString& s) { return trim(s).isEmpty(); }

QString upperCase(const QString& s) {
    QString out = s;
    for (qsizetype i = 0; i < out.size(); ++i) {
        QChar up = out[i].toUpper();
        // A character whose upper-case form Windows-1252 cannot hold is left as it is, so the
        // result stays encodable.
        if (up != out[i] && byteFor(up.unicode()) >= 0)
            out[i] = up;
    }
    return out;
}

QString Left(const QString& s, int n) { return n <= 0 ? QString() : s.left(n); }
QString Right(const QString& s, int n) { return n <= 0 ? QString() : s.right(n); }
QString Mid(const QString& s, int position, int n) {
    // Positions below 1 count as 1, so Mid("abcdef", 3, 2) is "cd" and Mid("abcdef", 0, 2) is
    // "ab".
    if (position < 1)
        position = 1;
    return s.mid(position - 1, n);
}
QString Space(int n) { return n <= 0 ? QString() : QString(n, u' '); }
QString padRight(const QString& s, int width) { return s.left(width).leftJustified(width, u' '); }

QString firstTenAndCount(const QStringList& texts, const QString& separator) {
    constexpr int Named = 10;
    if (texts.size() <= Named)
        return texts.join(separator);
    const qsizetype more = texts.size() - Named;
    // With 12 texts and the separator ", ", the result is the first ten joined, then " et 2
    // autres".
    return QStringList(texts.mid(0, Named)).join(separator) +
           (separator.contains(u'\n') ? separator : QStringLiteral(" ")) +
           (more == 1 ? QStringLiteral("et 1 autre") : QStringLiteral("et %1 autres").arg(more));
}

} // namespace vt
