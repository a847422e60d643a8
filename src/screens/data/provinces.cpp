/*
 * Holds one fixed list of provinces and turns a stored key into the name shown by a linear search
 * of that same list, so the two functions cannot disagree.
 */
#include "provinces.h"

#include <algorithm>

namespace vorda {

const QList<ProvinceOption> &provinceOptions()
{
    // Built on the first call and shared by later ones, so callers may keep the returned reference
    // while the program runs.
    static const QList<ProvinceOption> options {
        { QStringLiteral("gauteng"), QStringLiteral("Gauteng") },
        { QStringLiteral("mpumalanga"), QStringLiteral("Mpumalanga") },
        { QStringLiteral("limpopo"), QStringLiteral("Limpopo") },
        { QStringLiteral("north_west"), QStringLiteral("North West") },
        { QStringLiteral("free_state"), QStringLiteral("Free State") },
        { QStringLiteral("kwazulu_natal"), QStringLiteral("KwaZulu-Natal") },
        { QStringLiteral("northern_cape"), QStringLiteral("Northern Cape") },
        { QStringLiteral("eastern_cape"), QStringLiteral("Eastern Cape") },
        { QStringLiteral("western_cape"), QStringLiteral("Western Cape") },
    };
    return options;
}

QString provinceName(const QString &code)
{
    const QList<ProvinceOption> &options = provinceOptions();
    const auto found = std::find_if(options.begin(), options.end(), [&code](const ProvinceOption &option) {
        return option.key == code;
    });
    // "north_west" gives "North West"; "North_West" matches no key and comes back unchanged.
    return found != options.end() ? found->label : code;
}

} // namespace vorda
