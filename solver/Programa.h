#pragma once
// The program tolvena-solver, apart from main() so that the tests run it in-process too.

#include <iosfwd>
#include <string>
#include <vector>

namespace solver {

// Runs the program on its arguments (without the program's name), writing to Saida and
// Erros; returns the exit status: 0, 1 when some FILE was not a position, 2 for a bad
// command line.
int ExecutarPrograma(const std::vector<std::string>& Argumentos, std::ostream& Saida, std::ostream& Erros);

} // namespace solver
