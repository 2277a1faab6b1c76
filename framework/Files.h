#pragma once
// File names as the system gives them, whole-file reads that never block, and writes that
// never leave a half-written file in place of a good one.

#include <QByteArray>
#include <QString>

class QUrl;

// UTF-8's byte-order mark, which some editors put before a file's first line.
inline const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

// Linux names are bytes, not text. A name's bytes that are not UTF-8 travel inside a
// QString as lone surrogates U+DC80..U+DCFF, one per byte, so that a name taken from the
// command line or a drop reaches open() exactly as it came: FileNameFromNative and
// NativeFileName are inverses for any byte string.
QString FileNameFromNative(const QByteArray& bytes);
QByteArray NativeFileName(const QString& name);

// Whether a name's bytes can reach the system whole: open() takes a string that ends at
// its first NUL, so a name holding one would open the shorter name before it.
bool IsWholeNativeName(const QByteArray& native);

// The file a file: URL names, from its percent-encoded bytes (QUrl::toLocalFile decodes
// them as UTF-8 and loses any other byte); an empty string for any other URL, a file of
// another machine (a host other than none or "localhost") included, and for a path that
// encodes a byte no file name can hold: a NUL, or a "/" inside a name (%2F).
QString FileNameFromUrl(const QUrl& url);

// For a file: URL of another machine, why it does not open, in Portuguese; otherwise empty.
QString OtherMachineText(const QUrl& url);

// For a file: URL of this machine whose path encodes a byte no file name can hold, why it
// does not open, in Portuguese; otherwise empty.
QString UnnamableFileText(const QUrl& url);

enum class TReadError {
    None,
    Missing,
    NoPermission,
    CannotOpen,
    Directory,
    NotRegular,
    TooLarge,
    ReadFailed,
    BadName
};

struct TFileContents {
    QByteArray Bytes;
    TReadError Error = TReadError::None;
    int Errno = 0; // the system's reason when Error is CannotOpen or ReadFailed
};

// Anything but a regular file of at most maxBytes (when not negative) is refused unread:
// looked at by name before it is opened, as opening a device can act on it, and again once
// opened, without waiting (a FIFO swapped in between), so the read never blocks.
TFileContents ReadRegularFile(const QString& fileName, qint64 maxBytes);

// Why a read failed, in Portuguese, to follow "Não foi possível abrir o arquivo ...: ".
QString ReadErrorText(const TFileContents& contents, qint64 maxBytes);

// Writes beside the target and renames over it only once everything is on disk, so a
// failed write (a full disk or quota, lost rights) leaves the old file byte for byte.
// Answers an empty string, or the reason for the failure.
QString WriteFileAtomically(const QString& fileName, const QByteArray& bytes);

// A program argument that names a file either way: a file: URI, as GNOME passes one (this
// machine's only: an empty host or "localhost"; percent-decoded to the name's bytes), or a
// plain path, as KDE passes one. An empty string for a URI of another scheme or machine,
// one that carries a query or a fragment, or one whose path is not absolute.
QString FileNameFromArgument(const QString& argument);

// Writes a program's output file, at that very name and nowhere else (OutputFile.cpp).
// A caller that made the file beforehand and left it empty gets the bytes in that file: it
// may read it through the descriptor it made it with (XFCE's tumbler does, for its
// external thumbnailers), and a file renamed over that one would never reach it. A missing
// file, or a regular one holding something, is written beside and renamed into place.
// Anything else at the name (a symbolic link, live or dangling, a FIFO, a device, a
// folder) is refused unopened: writing through it would put the bytes into another file,
// or into a device. No partial output is ever left. Answers an empty string, or the
// reason for the failure in Portuguese.
QString WriteOutputFile(const QString& fileName, const QByteArray& bytes);
