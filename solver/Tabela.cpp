/*
 * Looks a key up and stores it in one pass: a probe that meets no equal key ends on the free slot
 * the new one takes. Key bytes go to the end of the newest block, and the index doubles before it
 * fills. A refusal for memory leaves the keys already stored findable.
 */
#include "Tabela.h"

#include <cstring>

namespace solver {

TTabela::TTabela(std::size_t Limite)
    : FLimite(Limite)
    , FIndice(std::size_t(1) << 12, 0)
{
}

std::uint64_t TTabela::Hash(const std::uint8_t* Chave, int Tam)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(Tam);
    int i = 0;
    for (; i + 8 <= Tam; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, Chave + i, 8);
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    // The last 0 to 7 bytes are padded with zeros; an 11-byte key leaves 3 here.
    std::uint64_t v = 0;
    std::memcpy(&v, Chave + i, static_cast<std::size_t>(Tam - i));
    h = (h ^ v) * 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

bool TTabela::Crescer()
{
    // Doubling keeps the size a power of two, which the masks rely on.
    const std::size_t novo = FIndice.size() * 2;
    // The old index lives until the new one is filled.
    if (Bytes() + novo * sizeof(std::uint64_t) > FLimite)
        return false;
    std::vector<std::uint64_t> indice(novo, 0);
    const std::size_t mascara = novo - 1;
    for (std::uint64_t lugar : FIndice) {
        if (!lugar)
            continue;
        std::size_t j = (lugar >> 32) & mascara;
        while (indice[j])
            j = (j + 1) & mascara;
        indice[j] = lugar;
    }
    FIndice = std::move(indice);
    return true;
}

TTabela::TInsercao TTabela::Inserir(const std::uint8_t* Chave, int Tam)
{
    std::size_t mascara = FIndice.size() - 1;
    const std::uint64_t h = Hash(Chave, Tam);
    const std::uint64_t marca = h & 0xFFFFFFFF00000000ull;
    std::size_t j = (h >> 32) & mascara;
    while (const std::uint64_t lugar = FIndice[j]) {
        if ((lugar & 0xFFFFFFFF00000000ull) == marca) {
            const std::uint8_t* k = Em(static_cast<std::uint32_t>(lugar) - 1);
            if (k[0] == Tam && std::memcmp(k + 1, Chave, static_cast<std::size_t>(Tam)) == 0)
                return TInsercao::Conhecida;
        }
        j = (j + 1) & mascara;
    }
    // A key never straddles two blocks. The count starts at a full block, so the first insertion
    // allocates one.
    if (FUsadoNoBloco + 1 + static_cast<std::size_t>(Tam) > TamBloco) {
        if (Bytes() + TamBloco > FLimite || (FBlocos.size() + 1) * TamBloco >= (std::size_t(1) << 32))
            return TInsercao::SemMemoria;
        FBlocos.push_back(std::make_unique<std::uint8_t[]>(TamBloco));
        FUsadoNoBloco = 0;
    }
    // At most 7 slots in 10 are taken, so probes always meet a free one: 4096 slots double at the
    // 2868th key.
    if ((FQuantas + 1) * 10 > FIndice.size() * 7) {
        if (!Crescer())
            return TInsercao::SemMemoria;
        // The free slot found earlier belonged to the old index.
        mascara = FIndice.size() - 1;
        j = (h >> 32) & mascara;
        while (FIndice[j])
            j = (j + 1) & mascara;
    }
    // Block number above 20 bits of offset: block 2, offset 5 gives 2097157, stored as 2097158.
    const std::uint32_t lugar = static_cast<std::uint32_t>(((FBlocos.size() - 1) << 20) | FUsadoNoBloco);
    std::uint8_t* destino = FBlocos.back().get() + FUsadoNoBloco;
    destino[0] = static_cast<std::uint8_t>(Tam);
    std::memcpy(destino + 1, Chave, static_cast<std::size_t>(Tam));
    FUsadoNoBloco += 1 + static_cast<std::size_t>(Tam);
    FIndice[j] = marca | (std::uint64_t(lugar) + 1);
    ++FQuantas;
    return TInsercao::Nova;
}

} // namespace solver
