/*
 * Exercises the text helpers the program relies on: turning Windows-1252 bytes into strings and
 * back at a fixed width, refusing characters the code page cannot hold or a box should not take,
 * upper-casing without leaving the code page, the Left/Right/Mid style cutters and the list of ten
 * names with a count. Each test calls the helpers directly with literal inputs and compares
 * against literal results, so the expected strings here define the behaviour a change to
 * common/text.h must keep.
 */
#include "common/errors.h"
#include "common/text.h"

#include <gtest/gtest.h>

using namespace vt;

// Padding spaces survive decoding untouched, and high bytes map through the code page, so 0x80 is
// the euro sign.
TEST(Cp1252, DecodesPaddingNulAndHighBytes) {
    EXPECT_EQ(decodeText(QByteArray("DUPONT") + QByteArray(17, ' ')),
              QStringLiteral("DUPONT") + QString(17, u' '));
    // A field filled with NUL bytes must come out empty once decoded and trimmed.
    EXPECT_EQ(trim(decodeText(QByteArray(23, '\0'))), QString());
    EXPECT_EQ(decodeText(QByteArray("\x80\x92\x9c\x9f", 4)), QStringLiteral("€’œŸ"));
    // 0x81 has no character in Windows-1252, yet it still decodes, to U+0081, rather than being
    // dropped.
    EXPECT_EQ(decodeText(QByteArray("\x81", 1)), QString(QChar(0x81)));
}

// The width pads with spaces or cuts, so "ÉCOLE" (5 characters) at width 7 becomes 0xC9, "COLE"
// and two spaces, and 40 characters at width 28 give 28 bytes.
TEST(Cp1252, EncodesToWidthAndRoundTripsEveryByte) {
    EXPECT_EQ(encodeText(QStringLiteral("ÉCOLE"), 7), QByteArray("\xC9" "COLE  "));
    EXPECT_EQ(encodeText(QStringLiteral("Résultat"), 8), QByteArray("R\xE9sultat"));
    EXPECT_EQ(encodeText(QString(40, u'x'), 28).size(), 28);
    // Bytes 1 to 255, the undefined ones included, must decode and encode back to the same bytes;
    // byte 0 is left out of the round trip.
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(encodeText(decodeText(all)), all);
}

TEST(Cp1252, RefusesCharactersOutsideTheCodePage) {
    // Encoding refuses by throwing EncodingError; the other two helpers only report.
    EXPECT_THROW(encodeText(QStringLiteral("Ω"), 5), EncodingError);
    EXPECT_FALSE(isCp1252(QStringLiteral("abcΩ")));
    EXPECT_EQ(firstNonCp1252(QStringLiteral("abcΩ")), QStringLiteral("Ω"));
    // A character outside the basic plane is named whole, not by half of its pair.
    EXPECT_EQ(firstNonCp1252(QStringLiteral("ab\U0001F426c")), QStringLiteral("\U0001F426"));
    // The euro sign lies inside the code page, so nothing is reported.
    EXPECT_TRUE(firstNonCp1252(QStringLiteral("abc€")).isEmpty());
    // The message must quote the whole refused character between guillemets; ADD_FAILURE records
    // the case where nothing was thrown.
    try {
        encodeText(QStringLiteral("a\U0001F426"), 5);
        ADD_FAILURE() << "a character outside the code page was encoded";
    } catch (const EncodingError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("« \U0001F426 »")));
    }
    EXPECT_TRUE(isCp1252(QStringLiteral("œuvre € ’")));
}

// What a box refuses: a character outside the code page (itself), or a tab or another
// control character, named since it shows nothing; the first one of the text counts.
TEST(Cp1252, ABoxRefusesControlCharactersByName) {
    // Each pair is a text and what the box should name; an empty name means the text is accepted,
    // as in the last row.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("DUPONT\tJean"), QStringLiteral("tabulation")},
        {QStringLiteral("LILLE\n"), QStringLiteral("saut de ligne")},
        {QStringLiteral("A\u0001B"), QStringLiteral("U+0001 (contrôle)")},
        {QStringLiteral("A\u0007B"), QStringLiteral("U+0007 (contrôle)")},
        {QStringLiteral("A\u007F"), QStringLiteral("U+007F (contrôle)")},
        // Held by the code page (byte 0x81), yet a control character.
        {QStringLiteral("A\u0081"), QStringLiteral("U+0081 (contrôle)")},
        {QStringLiteral("Ω\t"), QStringLiteral("Ω")},
        {QStringLiteral("\u0002\U0001F426"), QStringLiteral("U+0002 (contrôle)")},
        {QStringLiteral("œuvre € ’ ÿ"), QString()},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(firstRefusedCharacter(text), shown) << text.toStdString();
}

TEST(TextRules, UpperCaseStaysWithinTheCodePage) {
    // ß stays ß and µ stays µ, since their Unicode capitals fall outside the code page, while ÿ
    // becomes Ÿ, which it holds.
    const std::pair<const char*, const char*> cases[] = {
        {"février", "FÉVRIER"}, {"août", "AOÛT"},   {"décembre", "DÉCEMBRE"},
        {"œuilly", "ŒUILLY"},   {"straße", "STRAßE"}, {"µÿ", "µŸ"},
        {"l'aigle", "L'AIGLE"}};
    for (auto [in, out] : cases)
        EXPECT_EQ(upperCase(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(TextRules, LeftRightMidTrim) {
    // Left past the end returns the whole text; Mid counts from 1, so Mid("abcdef", 2, 3) is
    // "bcd", and without a length it runs to the end.
    EXPECT_EQ(Left("abc", 5), "abc");
    EXPECT_EQ(Right("abcdef", 2), "ef");
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abcdef", 5), "ef");
    // trim drops only the trailing spaces here; the leading tab and space stay.
    EXPECT_EQ(trim("\t a b  "), "\t a b");
    EXPECT_TRUE(isBlank("   "));
    EXPECT_EQ(padRight("ab", 4), "ab  ");
    // padRight both pads and cuts to the width.
    EXPECT_EQ(padRight("abcdef", 4), "abcd");
}

// Every message that names fanciers, lines or records names ten, then counts the rest.
TEST(TextRules, FirstTenThenHowManyMore) {
    // Twelve names, N1 to N12, give ten, eleven and twelve by slicing.
    QStringList texts;
    for (int i = 1; i <= 12; ++i)
        texts << QStringLiteral("N%1").arg(i);
    // Ten names add no tail; eleven add "et 1 autre" in the singular; twelve add "et 2 autres",
    // joined with the same separator as the names; an empty list gives an empty text.
    EXPECT_EQ(firstTenAndCount(texts.mid(0, 10), QStringLiteral(", ")),
              QStringLiteral("N1, N2, N3, N4, N5, N6, N7, N8, N9, N10"));
    EXPECT_EQ(firstTenAndCount(texts.mid(0, 11), QStringLiteral(", ")),
              QStringLiteral("N1, N2, N3, N4, N5, N6, N7, N8, N9, N10 et 1 autre"));
    EXPECT_EQ(firstTenAndCount(texts, QStringLiteral("\n  ")),
              QStringLiteral("N1\n  N2\n  N3\n  N4\n  N5\n  N6\n  N7\n  N8\n  N9\n  N10\n  et 2 autres"));
    EXPECT_EQ(firstTenAndCount({}, QStringLiteral("\n")), QString());
}
