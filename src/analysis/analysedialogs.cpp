/*
 * Runs modal analysis dialogs on objects the caller owns. A showing takes one path: Make finds or
 * builds the form, Setup lends it the pointers, exec blocks until it closes, and a second Setup
 * with nulls takes them back. The forms outlive a showing but the references passed in need not,
 * so that last step keeps stale pointers out of them.
 */
#include "analysis/analysedialogs.h"

#include "analysis/fcyclisch.h"
#include "analysis/fgevoeligheid.h"
#include "analysis/fnoodstroom.h"
#include "dialogs/dialogports.h"

namespace kelvo {

namespace {

// The desktop, except that documents open as the program opens them.
class ProgramDesktop : public QtDesktopPort {
public:
    explicit ProgramDesktop(std::function<bool(const std::string &)> open) : open_(std::move(open))
    {
    }
    bool Open(const QString &target) override
    {
        // With a function set its answer is final: a false does not fall back to the desktop.
        return open_ ? open_(target.toStdString()) : QtDesktopPort::Open(target);
    }

private:
    std::function<bool(const std::string &)> open_;
};

} // namespace

QtAnalysisDialogs::QtAnalysisDialogs(QWidget *parent, UserMessagePort *messages,
                                     std::function<bool(const std::string &)> openDocument)
    : parent_(parent), messages_(messages),
      desktop_(std::make_unique<ProgramDesktop>(std::move(openDocument)))
{
}

QtAnalysisDialogs::~QtAnalysisDialogs()
{
    // Each pointer is null when its form was never made or its parent already deleted it, and
    // deleting null does nothing. The forms go before desktop_, whose raw pointer they were given.
    delete cyclisch_.data();
    delete noodstroom_.data();
    delete stap_.data();
    delete gevoeligheid_.data();
}

TCyclischForm *QtAnalysisDialogs::Cyclisch() const
{
    return cyclisch_.data();
}

TNoodstroomForm *QtAnalysisDialogs::Noodstroom() const
{
    return noodstroom_.data();
}

TStapbelastingForm *QtAnalysisDialogs::Stapbelasting() const
{
    return stap_.data();
}

TGevoeligheidsForm *QtAnalysisDialogs::Gevoeligheid() const
{
    return gevoeligheid_.data();
}

template <typename Form> Form &QtAnalysisDialogs::Make(QPointer<Form> &form)
{
    // Also null after the parent widget destroyed the form; the next use then builds a new one and
    // hands it the ports again.
    if (form.isNull()) {
        form = new Form(parent_.data());
        form->SetPorts(messages_, desktop_.get());
    }
    return *form;
}

bool QtAnalysisDialogs::DagcyclusForm(TOmgeving &omgeving, TCircuit &circuit,
                                      TWeekarray &weekcyclus)
{
    TCyclischForm &form = Make(cyclisch_);
    form.Setup(&omgeving, &circuit, &weekcyclus);
    form.exec();
    // Read before the reset below, while the form still has this showing's objects.
    const bool gewijzigd = form.WeekcyclusGewijzigd();
    // The copy the dialog calculated on goes after this showing.
    form.Setup(nullptr, nullptr, nullptr);
    return gewijzigd;
}

void QtAnalysisDialogs::NoodstroomForm(TOmgeving &omgeving, TCircuit &circuit)
{
    TNoodstroomForm &form = Make(noodstroom_);
    form.Setup(&omgeving, &circuit);
    form.exec();
    form.Setup(nullptr, nullptr);
}

void QtAnalysisDialogs::StapbelastingForm(TOmgeving &omgeving, TCircuit &circuit)
{
    TStapbelastingForm &form = Make(stap_);
    form.Setup(&omgeving, &circuit);
    form.exec();
    form.Setup(nullptr, nullptr);
}

void QtAnalysisDialogs::GevoeligheidsForm(TOmgeving &omgeving, TCircuit &circuit)
{
    TGevoeligheidsForm &form = Make(gevoeligheid_);
    form.Setup(&omgeving, &circuit);
    form.exec();
    form.Setup(nullptr, nullptr);
}

} // namespace kelvo
