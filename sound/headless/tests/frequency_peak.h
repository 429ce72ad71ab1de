// Strongest frequency of a signal, by a radix-2 discrete Fourier transform of
// the signal under a Hann window. Zero-padding to a power of two of at least
// twice the length places the peak on a grid finer than one bin.
#pragma once

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

struct spectral_peak {
    double frequency;  // Hz
    double bin;        // the transform's resolution: rate / signal length, Hz
};

inline spectral_peak strongest_frequency(const std::vector<double> &signal, double rate) {
    size_t n = 1;
    while (n < 2 * signal.size()) n <<= 1;
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < signal.size(); i++)
        x[i] = signal[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(signal.size())));

    // Bit-reversed order, then butterflies.
    for (size_t i = 1, j = 0; i < n; i++) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; k++) {
                std::complex<double> u = x[i + k], v = x[i + k + len / 2] * wk;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }

    size_t best = 1;
    for (size_t k = 1; k < n / 2; k++)
        if (std::abs(x[k]) > std::abs(x[best])) best = k;
    return {double(best) * rate / double(n), rate / double(signal.size())};
}
