// The "&Lista" of a code field of the delivery-note windows: the pick list
// is made at its first use and opens at the field's code; its choice goes
// into the field when the window is activated again, and the field gets
// the focus.
#pragma once

#include <QByteArray>
#include <QPointer>

#include <functional>

class TPickListForm;
class TSuperIO;
class TTopFile;

namespace deliverynotes {

class TCodePick {
public:
    using TMake = std::function<TPickListForm*()>;
    // Called with the chosen record.
    using TChosen = std::function<void(const QByteArray& record)>;

    TCodePick(TSuperIO* field, int width, int recordLength, TMake make, TChosen chosen);

    TSuperIO* Field() const { return field_; }
    // Opens the list over file (the list keeps it) at prefix and the
    // field's code in key 0.
    void Open(TTopFile& file, const QByteArray& prefix = {});
    // Takes a choice made meanwhile into the field.
    void Take();

private:
    TSuperIO* field_;
    int width_;
    int recordLength_;
    TMake make_;
    TChosen chosen_;
    QPointer<TPickListForm> list_;
    QByteArray record_;
};

} // namespace deliverynotes
