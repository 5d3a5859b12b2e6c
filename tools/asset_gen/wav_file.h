// RIFF WAVE files of 16-bit mono PCM.
#pragma once

#include <QByteArray>

#include <span>

// Samples run from -1 to 1; louder ones are clipped.
QByteArray EncodeWav16(std::span<const float> samples, int sampleRate);
