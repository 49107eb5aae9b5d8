/*
 * Each class maps one record of a data file onto FixedRecord<N>, N being the record's size in
 * bytes, and inherits FixedRecord's constructors. Each getter and setter pair reads or writes one
 * field at a fixed byte offset through FixedRecord's text, int16, int32, single and dbl helpers,
 * and each text field has a fixed width in bytes. Array fields first pass the index to checkIndex
 * with inclusive bounds, then compute the offset as base plus element size times index. The shown
 * fields of each class run in offset order and the last one ends exactly at N, so changing one
 * width or offset moves every field after it and the class no longer reads the same files.
 */
#pragma once
// Every record type of the data files, with its exact byte layout.
#include "record.h"

namespace vt {

// societe.nom record 1, and its backup socres.
class ClubRecord : public FixedRecord<140> {
public:
    using FixedRecord::FixedRecord;
    // The widths of the text fields, which the club form's boxes take as their lengths.
    static constexpr int ClubNameWidth = 23;
    static constexpr int ClubCodeWidth = 5;
    static constexpr int CorrespondentWidth = 25;
    static constexpr int AddressLineWidth = 25;
    static constexpr int AddressComplementWidth = 25;
    static constexpr int PostCodeWidth = 5;
    static constexpr int TownWidth = 30;

    // The offsets follow from the widths. The name runs from 0 to 22, the 2-byte group number sits
    // at 23, the code at 25, the correspondent at 30, the address at 55, the complement at 80, the
    // post code at 105, and the town runs from 110 to 139, ending exactly at the record's 140
    // bytes.
    QString clubName() const { return text(0, ClubNameWidth); }
    void setClubName(const QString& v) { setText(0, ClubNameWidth, v); }
    int16_t groupNumber() const { return int16(23); }
    void setGroupNumber(int16_t v) { setInt16(23, v); }
    QString clubCode() const { return text(25, ClubCodeWidth); }
    void setClubCode(const QString& v) { setText(25, ClubCodeWidth, v); }
    QString correspondent() const { return text(30, CorrespondentWidth); }
    void setCorrespondent(const QString& v) { setText(30, CorrespondentWidth, v); }
    QString addressLine() const { return text(55, AddressLineWidth); }
    void setAddressLine(const QString& v) { setText(55, AddressLineWidth, v); }
    QString addressComplement() const { return text(80, AddressComplementWidth); }
    void setAddressComplement(const QString& v) { setText(80, AddressComplementWidth, v); }
    QString postCode() const { return text(105, PostCodeWidth); }
    void setPostCode(const QString& v) { setText(105, PostCodeWidth, v); }
    QString town() const { return text(110, TownWidth); }
    void setTown(const QString& v) { setText(110, TownWidth, v); }
};

// noms.vba (master and season copy) and noms.vbar.
class FancierRecord : public FixedRecord<3197> {
public:
    using FixedRecord::FixedRecord;
    // 597 is where the latitude double at 589 ends; 650 four-byte amounts (race codes 0 to 649)
    // then bring the record to 597 + 4 × 650 = 3197 bytes.
    static constexpr int RaceAmountsOffset = 597;
    static constexpr int MaxRaceCode = 649;
    // The widths of the identity's text fields, which the boxes of the address editor and
    // of the entry sheet take as their lengths.
    static constexpr int NameWidth = 23;
    static constexpr int LicenceWidth = 7;
    static constexpr int AddressLineWidth = 30;
    static constexpr int AddressComplementWidth = 20;
    static constexpr int PostCodeWidth = 7;
    static constexpr int TownWidth = 28;
    static constexpr int TelephoneWidth = 17;

    QString fancierName() const { return text(0, NameWidth); }
    void setFancierName(const QString& v) { setText(0, NameWidth, v); }
    QString licenceNumber() const { return text(23, LicenceWidth); }
    void setLicenceNumber(const QString& v) { setText(23, LicenceWidth, v); }
    QString addressLine() const { return text(30, AddressLineWidth); }
    void setAddressLine(const QString& v) { setText(30, AddressLineWidth, v); }
    QString addressComplement() const { return text(60, AddressComplementWidth); }
    void setAddressComplement(const QString& v) { setText(60, AddressComplementWidth, v); }
    QString postCode() const { return text(80, PostCodeWidth); }
    void setPostCode(const QString& v) { setText(80, PostCodeWidth, v); }
    QString town() const { return text(87, TownWidth); }
    void setTown(const QString& v) { setText(87, TownWidth, v); }
    QString telephone() const { return text(115, TelephoneWidth); }
    void setTelephone(const QString& v) { setText(115, TelephoneWidth, v); }
    // The coordinates are 8-byte doubles at 132 and 140, with the latitude further on at 589; no
    // accessor of this class reaches bytes 167 to 580.
    double longitudeEastDms() const { return dbl(132); }
    void setLongitudeEastDms(double v) { setDouble(132, v); }
    double longitudeWestDms() const { return dbl(140); }
    void setLongitudeWestDms(double v) { setDouble(140, v); }
    QString clubNumber() const { return text(148, 4); }
    void setClubNumber(const QString& v) { setText(148, 4, v); }
    QString lastSaveYear() const { return text(152, 5); }
    void setLastSaveYear(const QString& v) { setText(152, 5, v); }
    int16_t clubGroupNumber() const { return int16(157); }
    void setClubGroupNumber(int16_t v) { setInt16(157, v); }
    QString clubNamePrefix() const { return text(159, 4); }
    void setClubNamePrefix(const QString& v) { setText(159, 4, v); }
    int16_t pigeonCount() const { return int16(163); }
    void setPigeonCount(int16_t v) { setInt16(163, v); }
    int16_t statusFlag() const { return int16(165); }
    void setStatusFlag(int16_t v) { setInt16(165, v); }
    QString clubCode() const { return text(581, 8); }
    void setClubCode(const QString& v) { setText(581, 8, v); }
    double latitudeDms() const { return dbl(589); }
    void setLatitudeDms(double v) { setDouble(589, v); }
    // Thousandths of the currency unit owed for the race of that RaceCode (0 to 649).
    int32_t raceAmount(int raceCode) const {
        checkIndex(raceCode, 0, MaxRaceCode, "raceAmounts");
        // Race code 10 reads bytes 597 + 40 = 637 to 640, and code 649 reads 3193 to 3196, the
        // record's last four bytes.
        return int32(RaceAmountsOffset + 4 * raceCode);
    }
    void setRaceAmount(int raceCode, int32_t v) {
        checkIndex(raceCode, 0, MaxRaceCode, "raceAmounts");
        setInt32(RaceAmountsOffset + 4 * raceCode, v);
    }
};

// distgen and distloc.
class ReleaseSiteRecord : public FixedRecord<49> {
public:
    using FixedRecord::FixedRecord;
    QString siteName() const { return text(0, 25); }
    void setSiteName(const QString& v) { setText(0, 25, v); }
    // The three 8-byte doubles fill bytes 25 to 48 of the record's 49.
    double latitudeDms() const { return dbl(25); }
    void setLatitudeDms(double v) { setDouble(25, v); }
    double longitudeEastDms() const { return dbl(33); }
    void setLongitudeEastDms(double v) { setDouble(33, v); }
    double longitudeWestDms() const { return dbl(41); }
    void setLongitudeWestDms(double v) { setDouble(41, v); }
};

// <calendar>.cal, record n = race n.
class CalendarRaceRecord : public FixedRecord<51> {
public:
    using FixedRecord::FixedRecord;
    QString siteName() const { return text(0, 15); }
    void setSiteName(const QString& v) { setText(0, 15, v); }
    QString raceDate() const { return text(15, 8); } // "dd/mm/yy"
    void setRaceDate(const QString& v) { setText(15, 8, v); }
    int16_t categoryIndex() const { return int16(23); }
    void setCategoryIndex(int16_t v) { setInt16(23, v); }
    // byte 25 is reserved and keeps what it holds
    double latitudeDms() const { return dbl(26); }
    void setLatitudeDms(double v) { setDouble(26, v); }
    double longitudeEastDms() const { return dbl(34); }
    void setLongitudeEastDms(double v) { setDouble(34, v); }
    double longitudeWestDms() const { return dbl(42); }
    void setLongitudeWestDms(double v) { setDouble(42, v); }
    // The one-character letter is the record's last byte, right after the western longitude that
    // ends at 49.
    QString categoryLetter() const { return text(50, 1); }
    void setCategoryLetter(const QString& v) { setText(50, 1, v); }
};

// bases.<code>, record 1.
class RaceBaseRecord : public FixedRecord<127> {
public:
    using FixedRecord::FixedRecord;
    QString siteName() const { return text(0, 15); }
    void setSiteName(const QString& v) { setText(0, 15, v); }
    // The category digit is the single byte 15, and the long date takes the 17 bytes from 16 to
    // 32.
    QString categoryDigit() const { return text(15, 1); }
    void setCategoryDigit(const QString& v) { setText(15, 1, v); }
    QString calendarDateLong() const { return text(16, 17); } // "dd mmmm yyyy"
    void setCalendarDateLong(const QString& v) { setText(16, 17, v); }
    double latitudeDms() const { return dbl(33); }
    void setLatitudeDms(double v) { setDouble(33, v); }
    double longitudeEastDms() const { return dbl(41); }
    void setLongitudeEastDms(double v) { setDouble(41, v); }
    double longitudeWestDms() const { return dbl(49); }
    void setLongitudeWestDms(double v) { setDouble(49, v); }
    // bytes 57 to 70 are reserved
    float levelIndex() const { return single(71); }
    void setLevelIndex(float v) { setSingle(71, v); }
    // There are thirteen 2-byte elements starting at 75, and index i reads 75 + 2i, so index 12
    // reads bytes 99 and 100, just before the reserved block at 101. The 4-byte level index at 71
    // ends at 74, just before index 0.
    int16_t stakeSetTable(int i) const {
        checkIndex(i, 0, 12, "stakeSetTable");
        return int16(75 + 2 * i);
    }
    void setStakeSetTable(int i, int16_t v) {
        checkIndex(i, 0, 12, "stakeSetTable");
        setInt16(75 + 2 * i, v);
    }
    // The stake sheet chosen for the race (element 1 of stakeSetTable).
    int16_t stakeSheet() const { return stakeSetTable(1); }
    void setStakeSheet(int16_t v) { setStakeSetTable(1, v); }
    // bytes 101 to 126 are a reserved Integer(0 To 12)
};

// fichenl.jeu: record k + 1 names stake-sheet slot k.
class SheetNameRecord : public FixedRecord<50> {
public:
    using FixedRecord::FixedRecord;
    // The name takes the whole 50-byte record.
    QString sheetName() const { return text(0, 50); }
    void setSheetName(const QString& v) { setText(0, 50, v); }
};

// cptenl.jeu, gr<n>.jeu, basejeu.<code>: one line of a stake sheet.
class StakeTypeRecord : public FixedRecord<19> {
public:
    using FixedRecord::FixedRecord;
    QString stakeLabel() const { return text(0, 8); }
    void setStakeLabel(const QString& v) { setText(0, 8, v); }
    QString stakeCode() const { return text(8, 5); }
    void setStakeCode(const QString& v) { setText(8, 5, v); }
    // The count is 2 bytes at 13 and the unit value is a 4-byte float at 15, ending at 19, which
    // is the record's size.
    int16_t count() const { return int16(13); }
    void setCount(int16_t v) { setInt16(13, v); }
    float unitValue() const { return single(15); }
    void setUnitValue(float v) { setSingle(15, v); }
};

// mise.<code>, record f = fancier f: element 0 pigeons entered, element k stakes on line k.
class StakeAmountBlock : public FixedRecord<404> {
public:
    using FixedRecord::FixedRecord;
    // 101 four-byte floats, elements 0 to 100, make up the 404 bytes; element k sits at 4k, so
    // element 100 is bytes 400 to 403.
    static constexpr int MaxLine = 100;
    float stakeCount(int k) const {
        checkIndex(k, 0, MaxLine, "stakeCounts");
        return single(4 * k);
    }
    void setStakeCount(int k, float v) {
        checkIndex(k, 0, MaxLine, "stakeCounts");
        setSingle(4 * k, v);
    }
    // Element 0 holds the pigeons entered, which is why stake lines count from 1.
    float pigeonsEntered() const { return stakeCount(0); }
};

// recap.<code> record 1 and its companion: fanciers counted, then Integer(0 To 100) totals.
class RaceRecapRecord : public FixedRecord<204> {
public:
    using FixedRecord::FixedRecord;
    int16_t fancierCount() const { return int16(0); }
    void setFancierCount(int16_t v) { setInt16(0, v); }
    // Total j follows the 2-byte fancier count, so j = 0 is at byte 2 and j = 100 at byte 202; 1 +
    // 101 two-byte values make the 204 bytes.
    int16_t total(int j) const {
        checkIndex(j, 0, 100, "recap totals");
        return int16(2 + 2 * j);
    }
    void setTotal(int j, int16_t v) {
        checkIndex(j, 0, 100, "recap totals");
        setInt16(2 + 2 * j, v);
    }
};

} // namespace vt
