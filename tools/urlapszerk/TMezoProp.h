// "Mező tulajdonságok": the properties of the editor's current field. It
// takes a field's values whenever the field gets the focus and applies its
// entries to the current field.
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class TSuperIO;
class TUserForm;

namespace urlapszerk {

class TMezoProp : public QDialog {
    Q_OBJECT
public:
    TMezoProp(TUserForm* form, QWidget* parent);

    // Takes the field's values into the entries.
    void TakeField(const TSuperIO* field);
    // "&Alkalmaz": applies the entries to the current field. False after
    // the message that says why something was not applied.
    bool Apply();
    // Fired once something was applied (the modified flag).
    std::function<void()> OnApplied;

    QLineEdit* edCaption;
    QSpinBox* edCaptionWidth;
    QSpinBox* edEditWidth;
    QLineEdit* edPostScript;
    QSpinBox* edPostScriptWidth;
    QSpinBox* edLeft;
    QSpinBox* edTop;
    QSpinBox* edMax;
    QLineEdit* edCode;
    QSpinBox* edDec;
    QComboBox* cbType;
    QLineEdit* edMask;
    QCheckBox* cbBold;
    QCheckBox* cbItalic;
    QCheckBox* cbUnderline;

private:
    TUserForm* form_;
    bool taking_ = false;
};

}  // namespace urlapszerk
