// The fixed catalogue of the fifty payroll titles that the validity-scope
// object keeps: each title with its kind number and flag, in a fixed order.
// Nothing in this system interprets them.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct TJogcimLista {
    std::uint8_t Kind = 0;
    QString Title;
    bool Flag = false;
};

using TJogcimekLista = std::vector<TJogcimLista>;

class TJogcimek {
public:
    // Filled with the fifty titles in their order.
    TJogcimek();

    void Add(std::uint8_t kind, const QString& title, bool flag);
    const TJogcimekLista& Lista() const { return lista_; }

private:
    TJogcimekLista lista_;
};
