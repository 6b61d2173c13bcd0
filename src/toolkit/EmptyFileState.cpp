/*
 * Builds the page as one centred column of symbol, wrapped prompt, prominent button and hint.
 * Equal stretches above and below keep the group in the vertical middle, and the button's clicks
 * are forwarded as chooseClicked.
 */
#include "toolkit/EmptyFileState.h"

#include "toolkit/ActionButton.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"

#include <QVBoxLayout>

EmptyFileState::EmptyFileState(const Look& look, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    // This stretch and the one at the end share the same factor, so spare height splits evenly
    // above and below the content.
    column->addStretch(1);
    auto* symbol = new SymbolLabel(look.symbol, 40, look.symbolTone, this);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    auto* prompt = new ToneLabel(look.prompt, Style::font(14), TextTone::secondary, this);
    prompt->setAlignment(Qt::AlignHCenter);
    prompt->setWordWrap(true);
    column->addWidget(prompt);
    m_button = new ActionButton(look.buttonTitle, ActionButton::Kind::prominent,
                                look.largeButton ? ActionButton::Size::large : ActionButton::Size::regular, this);
    connect(m_button, &QPushButton::clicked, this, &EmptyFileState::chooseClicked);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    auto* hint = new ToneLabel(look.hint, Style::font(12), TextTone::tertiary, this);
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    column->addStretch(1);
}
