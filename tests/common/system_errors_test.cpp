#include "common/system_errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

using namespace vt;

// A file that fails gives the system's reason in French, whatever language the system
// spoke: a missing file, a folder opened as a file.
TEST(SystemErrors, AFailedFileGivesItsReasonInFrench) {
    QTemporaryDir dir;
    QFile missing(dir.filePath("absent.vba"));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(fileErrorText(missing), QStringLiteral("Fichier ou dossier introuvable"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("gr1.cal"));
    QFile folder(dir.filePath("gr1.cal"));
    EXPECT_FALSE(folder.open(QIODevice::ReadOnly));
    EXPECT_EQ(fileErrorText(folder), systemErrorText(EISDIR));
}

TEST(SystemErrors, EveryReasonIsFrench) {
    EXPECT_EQ(systemErrorText(ENOSPC), QStringLiteral("Aucun espace disponible sur le disque"));
    EXPECT_EQ(systemErrorText(EPERM), QStringLiteral("Opération non autorisée"));
    EXPECT_EQ(systemErrorText(EROFS), QStringLiteral("Le disque n'accepte que la lecture"));
    // One the program does not expect still says it is the system's, by its number.
    EXPECT_EQ(systemErrorText(EDOM), QStringLiteral("Erreur du système n° %1").arg(EDOM));
}
