/*
 * Turns a failed file operation's errno, or the error text Qt keeps for a file, into the program's
 * French reason. Both functions walk the same Reasons table in order and stop at its first match.
 * systemErrorText compares numbers, while fileErrorText compares the file's text with the system's
 * text for each listed number, because Qt keeps only the text. A number that matches nothing gets
 * a numbered fallback, and a text that matches nothing is returned as it came.
 */
#include "system_errors.h"

#include <cerrno>
#include <iterator>

namespace vt {

namespace {

// One table entry is an errno value and its French reason, and several values may share one
// reason.
struct Reason {
    int errnum;
    const char* text;
};

// The errors a file operation of the program can meet, on a local disk, a removable one
// or a network share.
constexpr Reason Reasons[] = {
    {ENOSPC, "Aucun espace disponible sur le disque"},
    {EDQUOT, "Le quota d'espace disque de ce compte est atteint"},
    {EFBIG, "Le fichier dépasse la taille permise"},
    {EROFS, "Le disque n'accepte que la lecture"},
    {EACCES, "Accès refusé : ce compte n'a pas les droits nécessaires"},
    {EPERM, "Opération non autorisée"},
    {ENOENT, "Fichier ou dossier introuvable"},
    {ENOTDIR, "Un élément du chemin n'est pas un dossier"},
    {EISDIR, "Un dossier porte ce nom"},
    {EEXIST, "Le fichier existe déjà"},
    {ENOTEMPTY, "Le dossier n'est pas vide"},
    {ENAMETOOLONG, "Le nom du fichier est trop long"},
    {ELOOP, "Trop de liens symboliques dans le chemin"},
    {EIO, "Erreur de lecture ou d'écriture sur le disque"},
    {ENXIO, "Périphérique introuvable"},
    {ENODEV, "Périphérique introuvable"},
    {EBUSY, "Le fichier ou le disque est occupé"},
    {ETXTBSY, "Le fichier est occupé"},
    {EMFILE, "Trop de fichiers ouverts"},
    {ENFILE, "Trop de fichiers ouverts sur l'ordinateur"},
    {ENOMEM, "Mémoire insuffisante"},
    {ENOLCK, "Aucun verrou disponible"},
    {EAGAIN, "Ressource momentanément indisponible"},
    {EINTR, "Opération interrompue"},
    {EXDEV, "Le fichier ne peut pas passer d'un disque à un autre"},
    {EINVAL, "Opération impossible sur ce fichier"},
    {EOPNOTSUPP, "Opération que ce disque ne permet pas"},
    {ESTALE, "Le fichier du partage réseau n'est plus accessible"},
    {ETIMEDOUT, "Le partage réseau ne répond pas"},
    {EHOSTDOWN, "Le partage réseau ne répond pas"},
    {EHOSTUNREACH, "Le partage réseau ne répond pas"},
    {ENETDOWN, "Le partage réseau ne répond pas"},
    {ENETUNREACH, "Le partage réseau ne répond pas"},
    {ENOTCONN, "Le partage réseau ne répond pas"},
    {ECONNRESET, "Le partage réseau ne répond pas"},
};

} // namespace

QString systemErrorText(int errnum) {
    for (const Reason& r : Reasons)
        if (r.errnum == errnum)
            return QString::fromUtf8(r.text);
    // An unlisted number is shown by its value, so 9999 becomes "Erreur du système n° 9999".
    return QStringLiteral("Erreur du système n° %1").arg(errnum);
}

QString fileErrorText(const QFileDevice& file) {
    // Qt keeps the system's text, not its number: the text is matched against the one the
    // system gives for each error the program knows.
    const QString text = file.errorString();
    // Qt's own text for opening a folder is not a system error text, so it is matched literally
    // and given the EISDIR reason.
    if (text == QLatin1String("file to open is a directory"))
        return systemErrorText(EISDIR);
    for (const Reason& r : Reasons)
        if (text == qt_error_string(r.errnum))
            return QString::fromUtf8(r.text);
    return text;
}

} // namespace vt
