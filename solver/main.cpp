#include "Programa.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    // File names are bytes: passed on as they came.
    const std::vector<std::string> argumentos(argv + 1, argv + argc);
    return solver::ExecutarPrograma(argumentos, std::cout, std::cerr);
}
