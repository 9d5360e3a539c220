// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/webhookcommands.h"

#include "notify/notifier.h"
#include "notify/webhookaddress.h"

#include <QCoreApplication>

namespace kelvorn::app {
namespace {

// The text is simplified first, so a message with line breaks stays one line on standard error.
void printError(const QString& text) {
    std::fprintf(stderr, "%s\n", text.simplified().toLocal8Bit().constData());
}

// Each output line is flushed at once.
void printOutput(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Both commands start here: without a guild name there is nothing to change, so the refusal is
// printed and false is returned.
bool guildChosen(const core::GuildState& state) {
    if (!state.guildName().isEmpty())
        return true;
    printError(QCoreApplication::translate(
        "WebhookCommands", "Es ist keine Gilde gewählt; wählen Sie zuerst eine Gilde."));
    return false;
}

} // namespace

int SetWebhookFromInput(const core::GuildState& state, std::FILE* input) {
    if (!guildChosen(state))
        return ExitFailed;
    QByteArray text;
    char buffer[4096];
    // Reads the input to its end in 4096-byte pieces; fread returning 0 ends the loop. An empty
    // input gives an empty text, and StoreWebhookAddress decides what to make of it.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, input)) > 0;)
        text.append(buffer, qsizetype(n));
    // A non-empty result is the refusal or failure text; an empty one means the address was
    // stored.
    const QString error = notify::StoreWebhookAddress(state, QString::fromUtf8(text));
    if (!error.isEmpty()) {
        printError(error);
        return ExitFailed;
    }
    // The address is named through WebhookAddressText, not by echoing the text that was read.
    printOutput(QCoreApplication::translate("WebhookCommands",
                                            "Die Webhook-Adresse der Gilde %1 ist gespeichert: %2")
                    .arg(state.guildName(), notify::WebhookAddressText(state)));
    return ExitOk;
}

int ClearWebhookCommand(const core::GuildState& state) {
    if (!guildChosen(state))
        return ExitFailed;
    const QString error = notify::ClearWebhook(state);
    if (!error.isEmpty()) {
        printError(error);
        return ExitFailed;
    }
    printOutput(QCoreApplication::translate("WebhookCommands",
                                            "Die Gilde %1 hat keine Webhook-Adresse mehr.")
                    .arg(state.guildName()));
    return ExitOk;
}

int ChangeWebhook(const core::GuildState& state, const CommandLine& line) {
    // setWebhook is tested first, so when both options are given the address is set and the clear
    // never runs.
    return line.setWebhook ? SetWebhookFromInput(state, stdin) : ClearWebhookCommand(state);
}

} // namespace kelvorn::app
