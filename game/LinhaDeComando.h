#pragma once
// What the program answers on the terminal, before any window: the usage for --help, the
// version for --version, a one-line refusal for an option it does not know.

#include "CommandLine.h"

// Writes the answer to Linha (whose Action is not Run) on standard output or, for a
// refusal, on standard error, and returns the exit status: 0, 2 for an unknown option,
// 1 when the answer could not be written.
int ResponderLinhaDeComando(const TCommandLine& Linha);
