#pragma once
// A fancier's identity as both of his windows type it (the address editor and the entry
// sheet): the ten boxes, their widths, their checks and messages, the questions a save
// asks before writing, and the deletion of a fancier. One rule for both windows, so that
// the same text is refused, stored or asked about the same way wherever it is typed.
#include "common/records.h"
#include "fanciers/geodesy.h"

#include <QString>
#include <QStringList>

namespace vt {

// The boxes of a fancier's identity, in the order the address editor's Enter walks them.
enum class FancierBox {
    Name,       // Text1
    Address,    // Texte2
    Complement, // Texte3
    Town,       // Texte4
    PostCode,   // Texte5
    Telephone,  // Texte6
    Latitude,   // Text3 in the address editor, Text4 in the entry sheet
    East,       // Text4 in the address editor, Text5 in the entry sheet
    West,       // Text5 in the address editor, Text6 in the entry sheet
    Licence,    // Texte1
};
inline constexpr int FancierBoxCount = 10;

// The box's caption as the messages name it ("LATITUDE", "NOM et Prénom").
QString fancierBoxCaption(FancierBox box);
// The width of the box's field in the fanciers file (FancierRecord), the most a box may
// hold; 0 for a coordinate, which is a number.
int fancierBoxWidth(FancierBox box);

// The texts of the ten boxes.
struct FancierForm {
    QString text[FancierBoxCount];
    QString& operator[](FancierBox b) { return text[static_cast<int>(b)]; }
    const QString& operator[](FancierBox b) const { return text[static_cast<int>(b)]; }
    bool operator==(const FancierForm& o) const;
};

// The boxes as a window shows a stored record: the trimmed texts, the coordinates with the
// decimal comma (loftCoordinate), a longitude of 0 as an empty box.
FancierForm fancierFormOf(const FancierRecord& record);

// A coordinate as the boxes show it: the number with the decimal comma, empty for 0 when
// `emptyWhenZero`.
QString coordinateText(double value, bool emptyWhenZero);

// The message refusing a box's text, or an empty text. Every box: a character that
// Windows-1252 cannot hold, or a control character (a tab, a line break). The name: a
// first letter that is not A to Z (fancierNameRefusal). A coordinate: not a number
// (decimal comma or point), negative, or naming no place (fancierCoordinateRefusal).
// Enter in a box and the save both check with it.
QString fancierBoxRefusal(FancierBox box, const QString& text);
QString fancierNameRefusal(const QString& name);
QString fancierCoordinateRefusal(FancierBox box, const QString& text);

// What a save must do with the typed identity before it writes anything.
struct FancierIdentityCheck {
    QString refusal;                     // not empty: nothing is written
    FancierBox focus = FancierBox::Name; // the box at fault, or the one a No sends back to
    bool deletion = false;               // the name is emptied: the fancier is deleted
    QStringList warnings;                // told before the questions
    QString latitudeQuestion;            // asked (Yes/No, default No) when not empty
    PackedPoint loft;                    // the coordinates to store
    bool refused() const { return !refusal.isEmpty(); }
};
// Checks the boxes against the record they are saved into (`stored`, as it stands now):
// every box's text, then the coordinates unless the fancier is deleted. Two longitudes keep
// the east one, with a warning. A latitude above 0 and below 3000, which the fanciers list
// erases with both longitudes at its next loading, is stored only after a question. A
// coordinate box still showing what it was given for the stored value keeps that value.
FancierIdentityCheck checkFancierIdentity(const FancierForm& form, const FancierRecord& stored);

// A fancier's club number as his windows show and store it: one outside 1 to ClubCount
// reads as 1, so that no club table is indexed outside its clubs.
int validFancierClub(int clubNo);

// Puts the typed identity into the record: the seven texts, trimmed, and the loft.
void setFancierIdentity(FancierRecord& record, const FancierForm& form, const PackedPoint& loft);

// The record a save writes into the master: the season record as the save builds it,
// carrying the amounts owed that the season file held before the save. Both saves of a
// fancier build the master's record here.
FancierRecord masterCopyOf(const FancierRecord& seasonRecord);

// The question before a fancier is deleted (Yes/No, default No).
QString fancierDeletionQuestion(int recordNo, const QString& name);

// The deletion of fancier `recordNo`: his block zeroed in every stake file of the season
// (every race, chosen or not), and his record blank in the season file and in the master
// (his amounts owed with it), so that the next fancier given that record inherits nothing.
struct FancierDeletion {
    int recordNo = 0;
    QString seasonPath, masterPath;
    QStringList stakeFiles; // the season's stake files holding a block for him
};
// Finds the files to write and checks that each can be written. Throws FileError with a
// French message naming a file that cannot be; writes nothing.
FancierDeletion planFancierDeletion(int recordNo);
// Writes a planned deletion: the stake blocks first, so that no fancier is erased while his
// stakes remain, then the master, then the season file. Stops at the first failure and
// returns its French message naming the file and what was written before it; empty on
// success.
QString applyFancierDeletion(const FancierDeletion& deletion);

} // namespace vt
