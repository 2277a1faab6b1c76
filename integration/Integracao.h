#pragma once
// Registration of the position files with the desktop, the freedesktop.org way: a MIME type
// for the extension, a desktop entry that opens it, icons, and the user's default
// application in mimeapps.list. An installed copy brings its own entry and type; a copy run
// from anywhere else registers them per user.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The application's id: the name of its desktop entry, MIME package and icon, and the
// Wayland app id that lets a dock match the window to the entry.
inline const QString IdDoAplicativo = QStringLiteral("org.tolvena.Tolvena");

// The program path as one Exec argument of a desktop entry: double-quoted with ", `, $ and
// \ escaped, then escaped again as a desktop-file string value, and % doubled.
QString ArgumentoExec(const QString& Programa);

// The program an Exec value starts, every escape undone; empty when the value is malformed.
QString ProgramaDoExec(const QString& Valor);

// The value of Chave in the [Desktop Entry] group of a desktop file, still escaped.
QString ValorNaEntrada(const QByteArray& Entrada, const QByteArray& Chave);

// mimeapps.list with `Tipo=Entrada` set under [Default Applications]. The other lines keep
// every byte: the file is the user's, and need not be UTF-8.
QByteArray DefinirAplicativoPadrao(
    const QByteArray& Conteudo, const QByteArray& Tipo, const QByteArray& Entrada);

// $XDG_DATA_HOME and $XDG_CONFIG_HOME, or their defaults under $HOME when unset, empty or
// not absolute; $XDG_DATA_DIRS, or its default.
QString PastaDeDados();
QString PastaDeConfiguracao();
QStringList PastasDeDadosDoSistema();

// Whether Programa is the installed copy: the system's desktop entry of our id (with its
// MIME package beside it) starts this very file.
bool InstaladoNoSistema(const QString& Programa);

// Brings the registration for Extensao ("tvn" or ".tvn") up to date for Programa and starts
// the desktop's cache tools when something changed, or a cache is missing or older than our
// files. They are started without waiting (StartProgram): their caches serve other programs
// only, and the application's end waits for them a while. A file under our names that is
// not exactly as this program wrote it (a menu editor's copy of the entry or its change of
// ours, the user's own icon) is the user's and left byte for byte, even when the program it
// starts is not there now. Every step is tried; then raises with a Portuguese message when
// one of our files could not be written. A mimeapps.list that may not be written, or is no
// plain file, is left alone without complaint.
void RegistrarTipoDeArquivo(const QString& Extensao, const QString& Programa);
