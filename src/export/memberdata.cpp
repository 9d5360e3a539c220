// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/memberdata.h"

#include "core/settings.h"
#include "core/vocabulary.h"
#include "core/wholefile.h"
#include "export/datafields.h"
#include "export/memberrow.h"
#include "export/orderedjson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace kelvorn::exporter {
namespace {

// The characters the pages would list, by name.
std::vector<MemberRecord> listedCharacters(core::GuildStore& store, const ExportOptions& options) {
    // Converts every stored member, in the order store.members({}) gives them, and keeps only
    // those that TakesPart accepts with these options.
    std::vector<MemberRecord> records;
    for (core::Member& member : store.members({})) {
        MemberRecord record = RecordOf(std::move(member));
        if (TakesPart(record, options))
            records.push_back(std::move(record));
    }
    return records;
}

// RFC 4180: a field with a comma, a quote or a line break stands in quotes,
// its quotes doubled.
QString csvField(const QString& text) {
    // Text without a comma, quote, CR or LF goes out unchanged, so Aria stays Aria, while a"b
    // becomes "a""b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A text a spreadsheet would take for a formula (=, +, -, @, a tab or a
// carriage return first) gets an apostrophe in front, so it shows as the
// text it is; numbers stay numbers.
QString csvCell(const QVariant& value) {
    const QString text = value.toString();
    // 64-bit integer values and empty texts pass unchanged, so the number -3 stays -3, while the
    // text -foo becomes '-foo.
    if (value.typeId() == QMetaType::LongLong || text.isEmpty())
        return text;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return formulaStarts.contains(text.front()) ? QLatin1Char('\'') + text : text;
}

QString csvRecord(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    // Fields are joined by commas and each record ends with CR LF; for example, the fields a and
    // b,c give a,"b,c" and then CR LF.
    return quoted.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

QJsonValue jsonValue(const QVariant& value) {
    // An invalid variant becomes JSON null and a 64-bit integer becomes a JSON number through
    // double, which is exact only up to 2^53. Anything else becomes its string.
    if (!value.isValid())
        return QJsonValue(QJsonValue::Null);
    if (value.typeId() == QMetaType::LongLong)
        return QJsonValue(double(value.toLongLong()));
    return QJsonValue(value.toString());
}

// A fact of section "Info": null when missing, a number where the roster
// gives one.
QJsonValue infoFact(const core::GuildSettings& settings, core::GuildKey key, bool number) {
    // A missing or empty setting gives null. With number set, text that parses as an integer after
    // trimming, such as " 120 ", gives 120; otherwise the untrimmed text is kept.
    const QString text = settings.stored(key).value_or(QString());
    if (text.isEmpty())
        return QJsonValue(QJsonValue::Null);
    bool isNumber = false;
    const qint64 value = text.trimmed().toLongLong(&isNumber);
    return (number && isNumber) ? QJsonValue(double(value)) : QJsonValue(text);
}

// The guild's facts in the order the README lists them, its name first.
std::vector<std::pair<QString, QJsonValue>> guildFacts(const core::GuildState& state) {
    // Each row maps a JSON key to the Info setting it comes from and says whether it may be
    // written as a number; the array order is the output order.
    static const struct {
        const char* jsonKey;
        core::GuildKey infoKey;
        bool number;
    } facts[] = {
        {"server", core::GuildKey::Server, false},
        {"realm", core::GuildKey::Realm, false},
        {"timeStamp", core::GuildKey::TimeStamp, false},
        {"guildRealmPoints", core::GuildKey::GuildRP, true},
        {"activeMembers", core::GuildKey::ActiveMembers, true},
        {"activeCharacters", core::GuildKey::ActiveChars, true},
        {"contactUrl", core::GuildKey::ContactURL, false},
        {"websiteUrl", core::GuildKey::WebsiteURL, false},
        {"shieldUrl", core::GuildKey::ShieldURL, false},
        {"emblemUrl", core::GuildKey::EmblemURL, false},
        {"alliance", core::GuildKey::Alliance, false},
    };
    const core::GuildSettings settings(state);
    std::vector<std::pair<QString, QJsonValue>> values;
    // The name comes from the state rather than the settings and is always the first pair.
    values.emplace_back(QStringLiteral("name"), state.guildName());
    for (const auto& fact : facts)
        values.emplace_back(QString::fromLatin1(fact.jsonKey),
                            infoFact(settings, fact.infoKey, fact.number));
    return values;
}

void writeGuildFacts(OrderedJsonWriter& json, const core::GuildState& state) {
    // Writes the same pairs as GuildFactsJson through the ordered writer, so the keys keep the
    // listed order.
    json.beginObject(QStringLiteral("guild"));
    for (const auto& [key, value] : guildFacts(state))
        json.value(key, value);
    json.endObject();
}

} // namespace

QJsonObject GuildFactsJson(const core::GuildState& state) {
    // QJsonObject keeps its keys sorted, so this object does not keep the listed order that
    // writeGuildFacts keeps.
    QJsonObject guild;
    for (const auto& [key, value] : guildFacts(state))
        guild.insert(key, value);
    return guild;
}

QString MemberDataPath(const core::GuildState& state, DataFormat format) {
    const core::GuildPaths paths(state);
    // No separator is added between the folder and the base name; any format other than Csv gives
    // ".json".
    return paths.exportFolder() + paths.pageBaseName() +
           (format == DataFormat::Csv ? QLatin1String(".csv") : QLatin1String(".json"));
}

QString RosterLastOnText(const QString& stored) {
    QString words = stored;
    // The replacements ignore case and run before blanks become underscores: "2 Wochen" becomes "2
    // Weeks" and then "2_Weeks". Words not listed stay German.
    words.replace(QStringLiteral("kürzlich"), QStringLiteral("Recently"), Qt::CaseInsensitive);
    words.replace(QStringLiteral("Tage"), QStringLiteral("Days"), Qt::CaseInsensitive);
    words.replace(QStringLiteral("Wochen"), QStringLiteral("Weeks"), Qt::CaseInsensitive);
    words.replace(QStringLiteral("inaktiv"), QStringLiteral("Inactive"), Qt::CaseInsensitive);
    words.replace(QLatin1Char(' '), QLatin1Char('_'));
    return words;
}

QByteArray MemberListCsv(core::GuildStore& store, const ExportOptions& options) {
    // false: only the ticked columns, with no forced main-character column, unlike the JSON call.
    const std::vector<DataField> fields = ChosenDataFields(options, false);
    const RankTitles ranks = ReadRankTitles(store);

    QStringList header;
    for (const DataField& field : fields)
        header << field.headerIn(options.language);
    // The header row comes first, so a file with no listed characters still holds the header.
    QString text = csvRecord(header);
    for (const MemberRecord& record : listedCharacters(store, options)) {
        QStringList values;
        for (const DataField& field : fields)
            values << csvCell(DataFieldValue(field, record, ranks, options.language));
        text += csvRecord(values);
    }
    // The byte-order mark tells spreadsheet programs that this is UTF-8.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray MemberListJson(const core::GuildState& state, core::GuildStore& store,
                          const ExportOptions& options, const QDateTime& exportedAt) {
    // Every alt names its main character, whatever columns are chosen.
    const std::vector<DataField> fields = ChosenDataFields(options, true);
    const RankTitles ranks = ReadRankTitles(store);

    // Keys in the order the README lists them, not sorted.
    OrderedJsonWriter json;
    json.beginObject();
    writeGuildFacts(json, state);
    // The time is turned into a fixed-offset time with its own offset, so the ISO text carries
    // that offset, e.g. +02:00.
    json.value(QStringLiteral("exportedAt"),
               exportedAt.toOffsetFromUtc(exportedAt.offsetFromUtc()).toString(Qt::ISODate));
    json.beginArray(QStringLiteral("characters"));
    for (const MemberRecord& record : listedCharacters(store, options)) {
        // Each listed character becomes one object whose keys follow the order of fields.
        json.beginObject();
        for (const DataField& field : fields)
            json.value(QString::fromLatin1(field.key),
                       jsonValue(DataFieldValue(field, record, ranks)));
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.text();
}

PageWriteResult WriteMemberData(const core::GuildState& state, core::GuildStore* store,
                                const ExportOptions& options, DataFormat format,
                                const QString& path, const QDateTime& exportedAt) {
    PageWriteResult result;
    // With no guild or no store, the result fails with a German message and nothing is built or
    // written.
    if (state.guildName().isEmpty() || !store) {
        result.ok = false;
        result.error = QCoreApplication::translate(
            "ExportError", "Es ist keine Gilde gewählt; es wurden keine Daten gespeichert.");
        return result;
    }
    // The whole file is built in memory first, so WriteWholeFile gets it in one piece.
    const QByteArray data = format == DataFormat::Csv
                                ? MemberListCsv(*store, options)
                                : MemberListJson(state, *store, options, exportedAt);
    QString reason;
    // On success only the path is recorded. On failure the reason from WriteWholeFile goes into
    // the message, with the path in native separators.
    if (core::WriteWholeFile(path, data, &reason)) {
        result.written.append(path);
        return result;
    }
    result.ok = false;
    result.error = QCoreApplication::translate("ExportError",
                                               "Die Datei %1 konnte nicht geschrieben werden (%2). "
                                               "Der Export wurde abgebrochen.")
                       .arg(QDir::toNativeSeparators(path), reason);
    return result;
}

} // namespace kelvorn::exporter
