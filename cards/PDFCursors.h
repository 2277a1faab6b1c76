#pragma once
// The four hand cursors of the cards, installed in the screen's cursor table.

#include "Types.h"

constexpr TCursor crHandOver = 1; // open hand
constexpr TCursor crHandDrag = 2; // closed, grabbing hand
constexpr TCursor crHandFinger = 3; // hand pointing up with the index finger
constexpr TCursor crFingerClick = 4; // the pointing hand with rays around the finger tip

// Loads HAND_OVER, HAND_DRAG, HAND_FINGER and FINGER_CLICK as cursors 1 to 4, each with
// its 64 x 64 picture for displays above ratio 1. Needs the application object; safe to
// call again.
void RegistrarCursores();
