// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/guildchoice.h"

#include "core/settings.h"
#include "roster/guildlists.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace kelvorn::session {
namespace {

using namespace core;

// The server and realm of a choice by names, for the guild list address.
class FixedServerRealm final : public roster::ServerRealmChoice {
public:
    // Holds copies of the two names; the roster requests keep only a pointer to this object while
    // it is the active choice.
    FixedServerRealm(const QString& server, const QString& realm)
        : m_server(server), m_realm(realm) {}
    QString serverText() const override { return m_server; }
    QString realmText() const override { return m_realm; }

private:
    QString m_server;
    QString m_realm;
};

// For the time of a choice by names: nobody told of a failure (the report
// carries it), the guild list asked for the given server and realm. Restores
// what it changed.
class QuietRequests final {
public:
    // Saves the session's notice and server/realm choice, then clears the notice; the destructor
    // puts both back, so every return after construction restores them.
    explicit QuietRequests(GuildSession& session)
        : m_session(session), m_previousNotice(session.failureNotice()),
          m_previousChoice(session.rosterRequests().serverRealmChoice()) {
        m_session.setFailureNotice({});
    }
    ~QuietRequests() {
        m_session.rosterRequests().setServerRealmChoice(m_previousChoice);
        m_session.setFailureNotice(m_previousNotice);
    }
    // A copy would restore the saved state a second time from its own destructor.
    QuietRequests(const QuietRequests&) = delete;
    QuietRequests& operator=(const QuietRequests&) = delete;

    void askFor(const roster::ServerRealmChoice* choice) {
        m_session.rosterRequests().setServerRealmChoice(choice);
    }
    // Where a failed download leaves its message.
    QString* failureSlot() { return &m_lastFailure; }
    // The last failure, on one line, or a plain statement that nothing came.
    QString failure() const {
        // simplified() folds line breaks and runs of spaces, so a multi-line download message fits
        // one report line.
        return m_lastFailure.isEmpty()
                   ? QCoreApplication::translate("GuildChoice",
                                                 "Der Roster-Dienst hat kein Dokument geliefert.")
                   : m_lastFailure.simplified();
    }
    bool failed() const { return !m_lastFailure.isEmpty(); }
    void clear() { m_lastFailure.clear(); }

private:
    GuildSession& m_session;
    core::FailureNotice m_previousNotice;
    const roster::ServerRealmChoice* m_previousChoice;
    QString m_lastFailure;
};

QString quoted(const QString& text) {
    // Quotation marks are the language's own.
    return QCoreApplication::translate("GuildChoice", "„%1“").arg(text);
}

// A failed report with exactly one message, the form in which every failure of choosing by name
// ends.
GuildChoiceReport failure(const QString& message) {
    GuildChoiceReport report;
    report.failed = true;
    report.messages << message;
    return report;
}

// Levenshtein distance kept in one row: row[j] holds the distance between the first i characters
// of a and the first j of b, and diagonal keeps the previous row's row[j-1]. "Nord" to "Norn"
// gives 1 (one substitution), "Nord" to "Nor" gives 1 (one deletion). Characters are compared
// exactly, so callers fold case first.
int editDistance(const QString& a, const QString& b) {
    std::vector<int> row(size_t(b.size()) + 1);
    // The first row is j insertions into an empty a.
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[size_t(j)];
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    // An empty a gives b's length; an empty b gives a's length.
    return row.back();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList RealmNames() {
    return {QStringLiteral("Albion"), QStringLiteral("Hibernia"), QStringLiteral("Midgard")};
}

QString RealmFromText(const QString& text) {
    for (const QString& realm : RealmNames())
        if (sameName(text, realm) || sameName(text, realm.left(3)))
            return realm;
    return QString();
}

RunReport ChooseGuild(GuildSession& session, const GuildChoice& choice) {
    GuildState& state = session.state();
    state.setGuildURL(roster::GuildRosterURL(state.heraldURL(), choice.server, choice.guildNumber));
    state.setGuildName(choice.guildName);
    // Opening the database creates the guild folder the settings file goes in.
    session.store();
    const GuildPaths paths(state);
    // Its result is not checked here; a folder that is still missing shows up as the settings
    // write failing below.
    MakeFolder(paths.guildFolder());

    RunReport report;
    // Server and realm are stored in one call; on failure the program settings are left alone,
    // though the URL and name are already set in state.
    if (const SettingsWrite written = GuildSettings(paths).store(
            {{GuildKey::Server, choice.server}, {GuildKey::Realm, choice.realm}});
        !written) {
        report.failed = true;
        report.messages << written.error
                        << QCoreApplication::translate(
                               "GuildChoice", "Die Einstellungen der Gilde %1 konnten nicht "
                                              "geschrieben werden.")
                               .arg(quoted(choice.guildName));
        return report;
    }
    // Kept at once, not only when the program ends: a crash or a kill, or a
    // disk that fills up later in the run, must not lose the choice.
    if (const SettingsWrite written = session.storeGuild(); !written) {
        // The guild settings already written are not undone; only the report is marked failed.
        report.failed = true;
        report.messages << written.error
                        << QCoreApplication::translate(
                               "GuildChoice", "Die gewählte Gilde %1 konnte nicht in kelvorn.ini "
                                              "gespeichert werden.")
                               .arg(quoted(choice.guildName));
    }
    return report;
}

QStringList ClosestNames(const QStringList& names, const QString& wanted, int count) {
    // wanted is folded once, while each name is folded as it is ranked.
    const QString folded = wanted.toCaseFolded();
    std::vector<std::pair<int, qsizetype>> ranked;
    for (qsizetype i = 0; i < names.size(); ++i)
        ranked.emplace_back(editDistance(names[i].toCaseFolded(), folded), i);
    // The sort orders by distance alone and stable_sort keeps ties in names order: names Nord,
    // Norn and Nordwind with wanted "nord" rank at distances 0, 1 and 4, in that order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList closest;
    for (const auto& [distance, index] : ranked) {
        // A count of 0 or less gives an empty list.
        if (closest.size() >= count)
            break;
        closest << names[index];
    }
    return closest;
}

GuildChoiceReport ChooseGuildByName(GuildSession& session, const QString& server,
                                    const QString& realm, const QString& guildName) {
    // The realm needs no download; a wrong one is told before anything is fetched.
    const QString realmName = RealmFromText(realm);
    if (realmName.isEmpty())
        return failure(QCoreApplication::translate(
                           "GuildChoice", "Den Realm %1 gibt es nicht; möglich sind Albion, "
                                          "Hibernia und Midgard (oder alb, hib, mid).")
                           .arg(quoted(realm)));

    // From here on, each return restores the notice and the server/realm choice through the
    // guard's destructor.
    QuietRequests requests(session);
    const QStringList servers = roster::GetServerList(session.rosterRequests(), requests.failureSlot());
    // An empty list alone is no failure; without a message it falls through to the "list is empty"
    // line below.
    if (servers.isEmpty() && requests.failed())
        return failure(QCoreApplication::translate(
                           "GuildChoice", "Die Serverliste konnte nicht geladen werden: %1")
                           .arg(requests.failure()));
    // The first server that matches with case ignored is used, and serverName takes the list's
    // spelling, not the typed one.
    const auto serverIt = std::find_if(servers.begin(), servers.end(),
                                       [&](const QString& s) { return sameName(s, server); });
    if (serverIt == servers.end())
        return failure(servers.isEmpty()
                           ? QCoreApplication::translate(
                                 "GuildChoice", "Den Server %1 gibt es nicht; die Serverliste ist "
                                                "leer.")
                                 .arg(quoted(server))
                           : QCoreApplication::translate("GuildChoice",
                                                         "Den Server %1 gibt es nicht. Server: %2.")
                                 .arg(quoted(server), servers.join(QStringLiteral(", "))));
    const QString serverName = *serverIt;
    const QString where =
        QCoreApplication::translate("GuildChoice", "%1 auf %2").arg(realmName, serverName);

    // place is declared after the guard, so it is destroyed first and the guard then restores the
    // previous choice.
    const FixedServerRealm place(serverName, realmName);
    requests.askFor(&place);
    // Clears any server-list message, so it is not taken for a guild-list failure.
    requests.clear();
    const QList<roster::GuildListEntry> guilds = roster::GetGuildList(session.rosterRequests(), requests.failureSlot());
    if (guilds.isEmpty() && requests.failed())
        return failure(QCoreApplication::translate(
                           "GuildChoice", "Die Gildenliste von %1 konnte nicht geladen werden: %2")
                           .arg(where, requests.failure()));

    QList<roster::GuildListEntry> matches;
    QStringList names;
    // Every name is kept for suggestions; matching ignores case, so "nord" finds "Nord".
    for (const roster::GuildListEntry& guild : guilds) {
        names << guild.name;
        if (sameName(guild.name, guildName))
            matches << guild;
    }
    if (matches.isEmpty()) {
        const QStringList closest = ClosestNames(names, guildName);
        return failure(
            closest.isEmpty()
                ? QCoreApplication::translate("GuildChoice",
                                              "Die Gilde %1 gibt es in %2 nicht; die Gildenliste "
                                              "ist leer.")
                      .arg(quoted(guildName), where)
                : QCoreApplication::translate("GuildChoice",
                                              "Die Gilde %1 gibt es in %2 nicht. Ähnliche "
                                              "Namen: %3.")
                      .arg(quoted(guildName), where, closest.join(QStringLiteral(", "))));
    }
    // Two or more guilds with that name return their numbers, and no choice is made.
    if (matches.size() > 1) {
        QStringList numbers;
        for (const roster::GuildListEntry& guild : matches)
            numbers << QString::number(guild.number);
        return failure(QCoreApplication::translate(
                           "GuildChoice", "In %1 gibt es %2 Gilden namens %3 (Nummern %4); "
                                          "wählen Sie die Gilde im Fenster.")
                           .arg(where, QString::number(matches.size()), quoted(guildName),
                                numbers.join(QStringLiteral(", "))));
    }

    GuildChoiceReport report;
    // The guild's name comes from the list's spelling, not the typed one.
    report.choice = {serverName, realmName, matches.first().number, matches.first().name};
    // The RunReport part is overwritten with ChooseGuild's result; choice stays set even when a
    // settings write failed.
    static_cast<RunReport&>(report) = ChooseGuild(session, report.choice);
    return report;
}

} // namespace kelvorn::session
