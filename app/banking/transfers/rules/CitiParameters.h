// The CitiBank parameters of the transfer window: the date format of the
// ".IMP" file and ten pairs of a CitiBank account identifier and the GIRO
// number of the company's account it stands for. Kept per user as the
// 371-byte value "Utal_CITI" under the window-placement key: the format and
// each identifier and number as length-prefixed texts of 11, 11 and 25 bytes.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace transfers {

struct CitiPair {
    QString citi;  // at most 10 characters
    QString giro;  // at most 24 characters
};

struct CitiParameters {
    static constexpr int kPairs = 10;
    static constexpr int kDateFormatLength = 10;
    static constexpr int kCitiLength = 10;
    static constexpr int kGiroLength = 24;
    static constexpr int kBlockSize = 1 + kDateFormatLength + kPairs * (1 + kCitiLength + 1 + kGiroLength);

    QString dateFormat;
    std::array<CitiPair, kPairs> pairs;

    QByteArray Block() const;
    static CitiParameters FromBlock(const QByteArray& block);
    // The identifier of the first pair whose GIRO number, blanks trimmed, is
    // the ordering account (trimmed too); empty when none is.
    QByteArray IdentifierOf(const QByteArray& orderingAccount) const;
};

inline const QString CitiValueName = QStringLiteral("Utal_CITI");

// The stored block; none before the first "&Rendben".
std::optional<CitiParameters> ReadCitiParameters();
void WriteCitiParameters(const CitiParameters& parameters);

} // namespace transfers
