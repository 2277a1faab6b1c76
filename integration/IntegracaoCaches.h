#pragma once
// The desktop's caches of the registration: the MIME database made from the packages, and
// the applications' MIME index made from the desktop entries. The desktop's own tools make
// them; this part decides when.

#include <QString>

// What one registration wrote or removed, by the cache made from it.
struct TMudancas {
    bool Mime = false;
    bool Aplicativos = false;
};

// Starts the tools for the caches of what changed under Dados (the user's data folder), and
// for a cache missing or older than what it is made from: EntradaPorUsuario, our per-user
// entry's name (empty beside an installed copy, which brings its own), and our MIME package.
// After a refused write (Falhou) only what changed counts: the disk is likely full, where the
// tools would leave empty caches in place of the old ones.
void AtualizarCaches(const QString& Dados, TMudancas Mudou, const QString& EntradaPorUsuario, bool Falhou);
