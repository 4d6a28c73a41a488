#include "shell/memoform.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo {

TMemoForm::TMemoForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MemoForm"));
    resize(992, 666);
    m_text = new QPlainTextEdit(this);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    m_text->setFont(font);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_buttons = new QDialogButtonBox(this);
    m_ok = m_buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = m_buttons->addButton(tr("Annuleren"), QDialogButtonBox::RejectRole);
    m_close = m_buttons->addButton(tr("Sluiten"), QDialogButtonBox::RejectRole);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_buttons);
}

void TMemoForm::SetMarges(double boven, double onder, double links, double rechts)
{
    m_boven = boven;
    m_onder = onder;
    m_links = links;
    m_rechts = rechts;
}

void TMemoForm::Fill(const QString &caption, const TStringList &lines, bool editable)
{
    setWindowTitle(caption);
    // The form is made once, before the language may change: its buttons speak the language
    // shown now.
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Annuleren"));
    m_close->setText(tr("Sluiten"));
    QStringList text;
    for (const std::string &line : lines)
        text << QString::fromStdString(line);
    m_text->setPlainText(text.join(QLatin1Char('\n')));
    m_text->setReadOnly(!editable);
    m_ok->setVisible(editable);
    m_cancel->setVisible(editable);
    m_close->setVisible(!editable);
    m_text->moveCursor(QTextCursor::Start);
}

void TMemoForm::ShowStringList(const QString &caption, const TStringList &lines)
{
    Fill(caption, lines, false);
    exec();
    m_text->clear();
}

bool TMemoForm::EditStringList(const QString &caption, const QString &bevestiging,
                               TStringList &lines)
{
    Fill(caption, lines, true);
    m_ok->setText(bevestiging);
    const bool confirmed = exec() == QDialog::Accepted;
    if (confirmed) {
        lines.clear();
        const QStringList edited = m_text->toPlainText().split(QLatin1Char('\n'));
        for (const QString &line : edited)
            lines.push_back(line.toStdString());
    }
    m_text->clear();
    m_ok->setText(tr("OK"));
    return confirmed;
}

} // namespace kelvo
