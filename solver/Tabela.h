#pragma once
// The positions already searched, each kept whole (never only its hash: a hash that
// collided would cut off an unsearched position, and "lost" would no longer be a proof).
// Keys lie in blocks of one arena; the index is an open-addressing table of their places.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace solver {

class TTabela {
public:
    // Grows only while the whole table stays within `Limite` bytes.
    explicit TTabela(std::size_t Limite);

    enum class TInsercao { Nova, Conhecida, SemMemoria };
    TInsercao Inserir(const std::uint8_t* Chave, int Tam);

    std::size_t Bytes() const { return FBlocos.size() * TamBloco + FIndice.size() * sizeof(std::uint64_t); }
    std::size_t Quantas() const { return FQuantas; }

private:
    static constexpr std::size_t TamBloco = std::size_t(1) << 20;
    const std::uint8_t* Em(std::uint32_t Lugar) const
    {
        return FBlocos[Lugar >> 20].get() + (Lugar & (TamBloco - 1));
    }
    static std::uint64_t Hash(const std::uint8_t* Chave, int Tam);
    bool Crescer();

    std::size_t FLimite;
    std::vector<std::unique_ptr<std::uint8_t[]>> FBlocos;
    std::size_t FUsadoNoBloco = TamBloco;
    // Place + 1 of each key in the low half, 0 when free; the high half of the key's hash
    // above it, which also gives the key's first slot. Most keys that only share a slot's
    // chain are told apart without reading the arena (a slow read from memory), and growing
    // reads no key. Equal halves still compare the keys whole.
    std::vector<std::uint64_t> FIndice;
    std::size_t FQuantas = 0;
};

} // namespace solver
