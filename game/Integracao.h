#pragma once
// Registration of the position files with the desktop, the freedesktop.org way, per user:
// a MIME type for the extension, a desktop entry that opens it, icons, and the default
// application in mimeapps.list.

#include <QString>

// The program path as one Exec argument of a desktop entry: double-quoted with ", `, $ and
// \ escaped, then escaped again as a desktop-file string value, and % doubled.
QString ArgumentoExec(const QString& Programa);

// mimeapps.list with `Tipo=Entrada` set under [Default Applications]; every other line kept.
QString DefinirAplicativoPadrao(const QString& Conteudo, const QString& Tipo, const QString& Entrada);

// $XDG_DATA_HOME and $XDG_CONFIG_HOME, or their defaults under $HOME when unset, empty or
// not absolute.
QString PastaDeDados();
QString PastaDeConfiguracao();

// Writes (or rewrites) every file of the registration for Extensao ("tvn" or ".tvn") and
// runs the desktop's cache tools. Raises with a Portuguese message when a write fails.
void RegistrarTipoDeArquivo(const QString& Extensao, const QString& Programa);
