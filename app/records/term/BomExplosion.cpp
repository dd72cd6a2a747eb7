/*
 * Scales a product quantity down through a bill of materials by recursion, handing component lines
 * to a callback. One path of keys, shared by all levels, catches a structure that holds itself.
 */
#include "app/records/term/BomExplosion.h"

#include "base/core/Exceptions.h"

namespace {

bool Explode(const TBomWalk& walk, const schema::STRFEJ_Record& header, double quantity, const TBomExplosion& how,
             const std::function<bool(const schema::STRTET_Record&, double)>& component, QList<QByteArray>& path)
{
    const QByteArray key = BomKey(header);
    if (path.contains(key))
        throw EBorvikaException(SelfContainmentMessage(key));
    path.append(key);
    for (const auto& line : walk.Lines(header)) {
        if (how.Take && !how.Take(line))
            continue;
        // A quantity of 10 with norma 3 and oszto 2 needs 15; if that line is a sub-assembly, its
        // line with norma 4 and oszto 1 needs 60.
        const double need = BomLineQuantity(line, quantity);
        if (line.varia != 0 && how.Descend) {
            schema::STRFEJ_Record sub;
            if (walk.SubAssembly(line, sub) && !Explode(walk, sub, need, how, component, path))
                return false;
        } else if (!component(line, need)) {
            return false;
        }
    }
    // The path keeps just the headers above the current one, so sibling lines may name the same
    // sub-assembly without raising.
    path.removeLast();
    return true;
}

} // namespace

double BomLineQuantity(const schema::STRTET_Record& line, double parentQuantity)
{
    const double divisor = line.oszto == 0 ? 1.0 : double(line.oszto);
    return parentQuantity * line.norma / divisor;
}

bool ExplodeBom(const TBomWalk& walk, const schema::STRFEJ_Record& header, double quantity, const TBomExplosion& how,
                const std::function<bool(const schema::STRTET_Record&, double)>& component)
{
    QList<QByteArray> path;
    return Explode(walk, header, quantity, how, component, path);
}
