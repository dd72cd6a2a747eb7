// The parameter fields the runner's box and its properties dialog share:
// two dates, five codes each with its looked-up name, and a general text.
#pragma once

#include "app/designedlists/engine/TDM.h"

#include <QString>

#include <array>
#include <initializer_list>

class QGridLayout;
class QLabel;
class QWidget;
class TSuperIO;

namespace designedlists {

// In the order the pick lists and the apply buttons take them.
enum TCodeKind { ckArticle, ckPartner, ckJobNumber, ckAccount, ckMovement, kCodeKinds };

// The widths of the codes in the records (the movement code is a number).
constexpr std::array<int, kCodeKinds> kCodeWidths = {8, 6, 12, 8, 5};

// The 40-character name of the code; empty for an empty code (or movement
// code 0); a code not found raises the lookup's text.
QString CodeName(TDM& dm, TCodeKind kind, const QString& code);

struct TParamFields {
    TSuperIO* From = nullptr;
    TSuperIO* To = nullptr;
    std::array<TSuperIO*, kCodeKinds> Codes{};
    std::array<QLabel*, kCodeKinds> Names{};
    TSuperIO* General = nullptr;

    // Builds the fields into grid, one a row from row on (date from, date
    // to, the codes with their names beside them, the general text).
    void Build(QWidget* parent, QGridLayout* grid, int row, const std::array<QString, kCodeKinds>& captions,
               const QString& generalCaption);
    // The code trimmed into its field and its name beside it (movement code
    // 0 an empty field); a lookup that raises clears the name and passes on.
    void SetCode(TDM& dm, TCodeKind kind, const QString& code);
    // Sets the field again from what was typed.
    void Retype(TDM& dm, TCodeKind kind);
    // Leaving the article, partner, account or movement-code field retypes
    // it, unless the focus goes to one of passing (the buttons that cancel or
    // open the list): an unknown code must not hold the user back from them.
    void RetypeCodesOnExit(TDM& dm, std::initializer_list<QWidget*> passing);
    // The values shown, a code not found without a name.
    void Show(TDM& dm, const TDesignParams& params, const QString& general);
    // What the fields hold; codes blank-filled to their widths when padded.
    // A movement code above 65535 raises.
    TCellData Values(bool padded) const;
    // The movement code typed; above 65535 raises.
    uint16_t MovementCode() const;
    // Empties every field and name.
    void Clear();
};

// The code as the record holds it: blank-filled to the kind's width.
QString PaddedCode(TCodeKind kind, const QString& code);

} // namespace designedlists
