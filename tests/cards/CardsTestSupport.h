#pragma once
// Shared by the card tests: the card images, a way to read an exception's message, and
// an exact comparison of what the window shows against a source image.

#include "Carta.h"
#include "Exceptions.h"
#include "PDFCursors.h"
#include "support/Excecoes.h"
#include "support/MesmaArea.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>

inline void PrepararRecursosDasCartas()
{
    CarregarImagensCartas();
    RegistrarCursores();
}

