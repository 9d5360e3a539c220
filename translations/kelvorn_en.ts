<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>CharacterInfo</name>
    <message>
        <source>Klasse:</source>
        <translation>Class:</translation>
    </message>
    <message>
        <source>Volk:</source>
        <translation>Race:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Reichspunkte:</source>
        <translation>Realm points:</translation>
    </message>
    <message>
        <source>Gildenrang:</source>
        <translation>Guild rank:</translation>
    </message>
    <message>
        <source>Zuletzt eingeloggt:</source>
        <translation>Last login:</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Hauptchar wählen</source>
        <translation>Choose main character</translation>
    </message>
    <message>
        <source>Hauptchar: </source>
        <translation>Main character: </translation>
    </message>
    <message>
        <source>Spieler zuletzt eingeloggt:</source>
        <translation>Player&apos;s last login:</translation>
    </message>
    <message>
        <source>Nebenchars</source>
        <translation>Alts</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Das Programm für die Fenster (%1) konnte nicht gestartet werden: %2</source>
        <translation>The program for the windows (%1) could not be started: %2</translation>
    </message>
    <message>
        <source>Die Option %1 braucht einen Wert.</source>
        <translation>The option %1 needs a value.</translation>
    </message>
    <message>
        <source>Unbekannte Liste „%1“ für --report; es gibt inactive, promotions und watch.</source>
        <translation>Unknown list &quot;%1&quot; for --report; there are inactive, promotions and watch.</translation>
    </message>
    <message>
        <source>Unbekannte Sprache „%1“ für --lang; es gibt de und en.</source>
        <translation>Unknown language &quot;%1&quot; for --lang; there are de and en.</translation>
    </message>
    <message>
        <source>Die Option %1 braucht einen Dateinamen.</source>
        <translation>The option %1 needs a file name.</translation>
    </message>
    <message>
        <source>Unbekannte Option „%1“.</source>
        <translation>Unknown option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Unerwartetes Wort „%1“.</source>
        <translation>Unexpected word &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Die Optionen --server, --realm und --guild gehören zusammen; es fehlt %1.</source>
        <translation>The options --server, --realm and --guild belong together; %1 is missing.</translation>
    </message>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Die Option --herald gilt mit auto, --export-csv und --export-json nur zusammen mit --server, --realm und --guild; sonst gilt die gespeicherte Adresse der Gilde.</source>
        <translation>With auto, --export-csv and --export-json the option --herald applies only together with --server, --realm and --guild; otherwise the guild&apos;s stored address applies.</translation>
    </message>
    <message>
        <source>Aufruf: kelvorn [auto] [Optionen], mehr mit --help.</source>
        <translation>Usage: kelvorn [auto] [options], more with --help.</translation>
    </message>
    <message>
        <source>Das Bild %1 konnte nicht geschrieben werden.</source>
        <translation>The picture %1 could not be written.</translation>
    </message>
    <message>
        <source>Die Option --set-webhook liest die Adresse von der Standardeingabe und nimmt nur den Wert „-“.</source>
        <translation>The option --set-webhook reads the address from standard input and takes only the value &quot;-&quot;.</translation>
    </message>
    <message>
        <source>Aufruf: kelvorn [auto] [Optionen]

DAoC Kelvorn verwaltet die Mitglieder einer Gilde von Dark Age of Camelot.

  auto                 letzten Import und Export wiederholen und beenden
                       (Umschalt oder Strg beim Start gedrückt: Fenster zeigen)
  --home ORDNER        Datenordner (sonst KELVORN_HOME, sonst
                       ~/.local/share/kelvorn)
  --herald URL         Adresse des Herald-Dienstes (sonst KELVORN_HERALD,
                       sonst Settings/Herald in kelvorn.ini); mit auto,
                       --export-csv oder --export-json nur zusammen mit
                       --server, --realm und --guild
  --screenshot DATEI   Hauptfenster als PNG speichern und beenden
  --show NAME          mit --screenshot: diesen Char im Infofeld zeigen
  --server NAME --realm REALM --guild NAME
                       vor dem Start diese Gilde wählen, ohne Fenster: Server
                       und Gilde wie im Herald (Groß-/Kleinschreibung egal),
                       Realm Albion, Hibernia, Midgard oder alb, hib, mid;
                       nur alle drei zusammen. Unbekannter Server, Realm oder
                       Gilde, zwei Gilden des Namens oder ein Downloadfehler:
                       eine Zeile auf der Fehlerausgabe, Status 2, keine
                       Datei geändert
  --export-csv DATEI   Mitgliederliste der Gilde als CSV-Datei speichern und
                       beenden (mit auto: nach dem Makro)
  --export-json DATEI  dasselbe als JSON-Datei
  --move-guild-to URI  die Gilde mit allen Tabellen auf einen PostgreSQL-Server
                       kopieren und dann dort weiterführen (URI ohne Benutzer
                       und Kennwort, die stehen in ~/.pgpass), und beenden
  --set-webhook -      Webhook-Adresse der Gilde für Benachrichtigungen von der
                       Standardeingabe lesen und geschützt speichern (nur
                       https://, http:// nur für 127.0.0.1 und localhost)
  --clear-webhook      Webhook-Adresse der Gilde löschen
  --quiet              mit auto: keine Zeile auf der Standardausgabe, wenn der
                       Lauf gelingt (cron schickt dann nur Fehler)
  --report LISTE       eine Liste der Gilde mit Tabulatoren und Kopfzeile
                       ausgeben und beenden, ohne Fenster: inactive
                       (Aufräumen), promotions (Beförderungen), watch
                       (Nicht wieder aufnehmen); ohne Gilde Status 1
  --lang SPRACHE       Sprache der Texte: de oder en (sonst KELVORN_LANG,
                       sonst Settings/Language in kelvorn.ini, sonst die
                       Sprache des Systems: LC_ALL, LC_MESSAGES, LANG)
  --help               diese Hilfe
  --version            Version

Umgebung: KELVORN_HOME, KELVORN_HERALD wie oben; KELVORN_TIMEOUT: Sekunden
ohne Antwort, nach denen ein Download abbricht (sonst Settings/TimeOut in
kelvorn.ini, sonst 30). KELVORN_WEBHOOK_TRIES, KELVORN_WEBHOOK_TIMEOUT:
Versuche je Benachrichtigung (sonst 3) und Sekunden für alle Benachrichtigungen
eines Laufs (sonst 30).

Der automatische Lauf (auto) wiederholt den letzten Import
(Settings/Import, sonst IMPORT_ACTIVE) mit Aktualisieren und den letzten
Export (Settings/Export, sonst 1) der gewählten Gilde, ohne Rückfragen:
Chars, die nicht mehr in der Liste stehen, werden entfernt. Ohne Anzeige
wird kein Fenster geöffnet. Am Ende steht eine Zeile mit dem Ergebnis auf der
Standardausgabe, jede Fehlermeldung als eine Zeile auf der Fehlerausgabe.
Ergebnis und Meldungen werden mit Datum und Uhrzeit an die Datei auto.log im
Ordner der Gilde angehängt (UTF-8, eine Zeile je Meldung, z. B.
&quot;2026-12-13 06:00:04 Die Recken: 16 Chars in der Liste, 3 neu übernommen,
1 entfernt, 19 Seiten geschrieben nach ...&quot;). Ist sie etwa 1 MB groß, wird
sie zu auto.log.1 (eine ältere auto.log.1 entfällt), und auto.log beginnt neu.
Ist eine Webhook-Adresse gespeichert, geht nach jedem gelungenen Lauf mit
Änderungen eine Benachrichtigung an sie; scheitert sie, steht eine Zeile auf
der Fehlerausgabe und in auto.log, der Rückgabewert bleibt, und sie wird mit
dem nächsten Lauf gesendet.

Rückgabewert:
  0  Import und Export sind gelungen (und die Dateien von --export-csv und
     --export-json geschrieben)
  1  ein Download, das Schreiben der Datenbank oder einer Seite ist
     fehlgeschlagen (dann ist nichts exportiert), oder es ist keine Gilde
     gewählt
  2  falscher Aufruf (unbekannte Option, fehlender Wert) oder eine Gilde,
     die sich nicht wählen lässt

Beispiel für crontab (täglich um 6 Uhr):
  0 6 * * * kelvorn --home $HOME/kelvorn auto &gt;&gt;$HOME/kelvorn/cron.txt 2&gt;&amp;1
</source>
        <translation>Usage: kelvorn [auto] [options]

DAoC Kelvorn manages the members of a Dark Age of Camelot guild.

  auto                 repeat the last import and export, then quit
                       (Shift or Ctrl held at start: show the window)
  --home FOLDER        data folder (else KELVORN_HOME, else
                       ~/.local/share/kelvorn)
  --herald URL         address of the Herald service (else KELVORN_HERALD,
                       else Settings/Herald in kelvorn.ini); with auto,
                       --export-csv or --export-json only together with
                       --server, --realm and --guild
  --screenshot FILE    save the main window as PNG, then quit
  --show NAME          with --screenshot: show this character in the info panel
  --server NAME --realm REALM --guild NAME
                       choose this guild before starting, without a window:
                       server and guild as in the Herald (letter case
                       ignored), realm Albion, Hibernia, Midgard or alb, hib,
                       mid; only all three together. Unknown server, realm
                       or guild, two guilds of that name or a download
                       error: one line on standard error, status 2, no file
                       changed
  --export-csv FILE    save the guild&apos;s member list as a CSV file, then quit
                       (with auto: after the macro)
  --export-json FILE   the same as a JSON file
  --move-guild-to URI  copy the guild with all its tables to a PostgreSQL server,
                       carry on there (URI without user and password, those
                       belong in ~/.pgpass), and end
  --set-webhook -      read the guild&apos;s webhook address for notices from
                       standard input and store it protected (only https://,
                       http:// only for 127.0.0.1 and localhost)
  --clear-webhook      delete the guild&apos;s webhook address
  --quiet              with auto: no line on standard output when the run
                       succeeds (cron then mails only errors)
  --report LIST        print one of the guild&apos;s lists with tabs and a header
                       line, then quit, without a window: inactive (clean-up),
                       promotions, watch (do not take back); without a guild
                       status 1
  --lang LANGUAGE      language of the texts: de or en (else KELVORN_LANG,
                       else Settings/Language in kelvorn.ini, else the
                       system&apos;s language: LC_ALL, LC_MESSAGES, LANG)
  --help               this help
  --version            version

Environment: KELVORN_HOME, KELVORN_HERALD as above; KELVORN_TIMEOUT: seconds
without an answer after which a download gives up (else Settings/TimeOut in
kelvorn.ini, else 30). KELVORN_WEBHOOK_TRIES, KELVORN_WEBHOOK_TIMEOUT: tries
per notice (else 3) and seconds for all notices of a run (else 30).

The unattended run (auto) repeats the last import (Settings/Import, else
IMPORT_ACTIVE) with an update and the last export (Settings/Export, else 1)
of the chosen guild, without asking: characters no longer on the roster are
removed. Without a display no window opens. At the end one line with the
result goes to standard output, every error message as one line to standard
error. Result and messages are appended with date and time to the file
auto.log in the guild&apos;s folder (UTF-8, one line per message, e.g.
&quot;2026-12-13 06:00:04 The Stalwarts: 16 characters on the roster, 3 newly
taken on, 1 removed, 19 pages written to ...&quot;). When it reaches about 1 MB
it becomes auto.log.1 (an older auto.log.1 is dropped) and auto.log starts
afresh. When a webhook address is stored, every successful run with changes
sends a notice to it; when that fails, one line goes to standard error and
auto.log, the exit status stays as it is, and the notice is sent with the
next run.

Exit status:
  0  import and export succeeded (and the files of --export-csv and
     --export-json were written)
  1  a download, writing the database or a page failed (then nothing is
     exported), or no guild is chosen
  2  wrong usage (unknown option, missing value) or a guild that cannot be
     chosen

Example for crontab (daily at 6 a.m.):
  0 6 * * * kelvorn --home $HOME/kelvorn auto &gt;&gt;$HOME/kelvorn/cron.txt 2&gt;&amp;1
</translation>
    </message>
</context>
<context>
    <name>Dashboard</name>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Entwicklung</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>Aktive Spieler und aktive Chars nach dem letzten Abgleich jedes Tages; darunter die neuen und gegangenen Chars des Tages. Wo ein Wert nicht bekannt ist, hat die Linie eine Lücke.&lt;BR&gt;</source>
        <translation>Active players and active characters after each day&apos;s last check against the roster; below them the characters that joined and left that day. Where a value is not known, the line has a gap.&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Aufräumen</source>
        <translation>Clean-up</translation>
    </message>
    <message>
        <source>Spieler, deren letzter Login inaktiv ist oder deren Chars seit %1 Wochen weder Level noch Reichspunkte gewonnen haben; die am längsten untätigen zuerst.&lt;BR&gt;&lt;BR&gt;</source>
        <translation>Players whose last login is inactive or whose characters have gained neither levels nor realm points for %1 weeks; the longest idle first.&lt;BR&gt;&lt;BR&gt;</translation>
    </message>
    <message>
        <source>, Rang </source>
        <translation>, rank </translation>
    </message>
    <message>
        <source>&lt;BR&gt;Letzte Änderung: </source>
        <translation>&lt;BR&gt;Last change: </translation>
    </message>
    <message>
        <source>, zuletzt eingeloggt: </source>
        <translation>, last login: </translation>
    </message>
    <message>
        <source>Es gibt niemanden aufzuräumen.&lt;BR&gt;</source>
        <translation>There is nobody to clean up.&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Beförderungen</source>
        <translation>Promotions</translation>
    </message>
    <message>
        <source>Für keinen Rang ist eine Wartezeit eingestellt. Tragen Sie in der Einstellungsdatei der Gilde im Abschnitt [Befoerderung] je Rangnummer die Tage ein, nach denen ein Char für eine Beförderung in Frage kommt, z. B. &quot;3=30&quot; für 30 Tage auf Rang 3.&lt;BR&gt;</source>
        <translation>No rank has a waiting time set. In the guild&apos;s settings file, section [Befoerderung], enter for each rank number the days after which a character is due for promotion, e.g. &quot;3=30&quot; for 30 days at rank 3.&lt;BR&gt;</translation>
    </message>
    <message>
        <source> seit </source>
        <translation> since </translation>
    </message>
    <message>
        <source> (%1 Tage)&lt;BR&gt;</source>
        <translation> (%1 days)&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Seitdem %1 Level und %2 Reichspunkte gewonnen&lt;BR&gt;&lt;BR&gt;</source>
        <translation>Since then %1 levels and %2 realm points gained&lt;BR&gt;&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Zur Zeit wartet niemand länger als eingestellt.&lt;BR&gt;</source>
        <translation>Nobody is currently waiting longer than set.&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Nicht wieder aufnehmen</source>
        <translation>Do not take back</translation>
    </message>
    <message>
        <source> (gesperrt seit </source>
        <translation> (barred since </translation>
    </message>
    <message>
        <source>ohne Grund</source>
        <translation>no reason given</translation>
    </message>
    <message>
        <source>Markierung aufheben</source>
        <translation>Remove mark</translation>
    </message>
    <message>
        <source>Es ist niemand markiert. Markieren lässt sich ein Spieler im Infofeld eines seiner Chars oder auf der Seite der ehemaligen Mitglieder.&lt;BR&gt;</source>
        <translation>Nobody is marked. A player can be marked in the info panel of one of their characters or on the page of former members.&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Spieler nicht wieder aufnehmen</source>
        <translation>Do not take this player back</translation>
    </message>
    <message>
        <source>&lt;FONT Size=&quot;2&quot;&gt;&lt;b&gt;Nicht wieder aufnehmen:&lt;/b&gt; </source>
        <translation>&lt;FONT Size=&quot;2&quot;&gt;&lt;b&gt;Do not take back:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>Nicht wieder aufnehmen (%1)</source>
        <translation>Do not take back (%1)</translation>
    </message>
</context>
<context>
    <name>DataExport</name>
    <message>
        <source>Es ist keine Gilde gewählt; es wurden keine Daten gespeichert. Starten Sie Kelvorn einmal mit Fenster und wählen Sie eine Gilde.</source>
        <translation>No guild is chosen; no data was saved. Start Kelvorn once with its window and choose a guild.</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Die Datenbank der Gilde %1 wird gerade von einem anderen Programm benutzt und ist gesperrt. Sie bleibt unverändert; bitte später noch einmal versuchen.<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>The database of the guild %1 is in use by another program and locked. It stays unchanged; please try again later.<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Die Datenbank der Gilde %1 konnte nicht geöffnet werden:<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
%3</source>
        <translation>The database of the guild %1 could not be opened:<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>Die Datenbank wird gerade von einem anderen Programm benutzt und ist gesperrt.</source>
        <translation>The database is in use by another program and locked.</translation>
    </message>
    <message>
        <source>Der Datenträger ist voll.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Die Datenbank darf nicht geändert werden (schreibgeschützt).</source>
        <translation>The database may not be changed (read-only).</translation>
    </message>
    <message>
        <source>Die Datei der Datenbank konnte nicht gelesen oder geschrieben werden.</source>
        <translation>The database file could not be read or written.</translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt oder keine Datenbank.</source>
        <translation>The file is damaged or not a database.</translation>
    </message>
    <message>
        <source>Die Datei der Datenbank konnte nicht geöffnet werden.</source>
        <translation>The database file could not be opened.</translation>
    </message>
    <message>
        <source>keine Verbindung</source>
        <translation>no connection</translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <source>Daten werden empfangen</source>
        <translation>Receiving data</translation>
    </message>
    <message>
        <source>Die Übertragung brach vor dem Ende des Dokuments ab (%1 von %2 Bytes).</source>
        <translation>The transfer broke off before the end of the document (%1 of %2 bytes).</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht geschrieben werden.</source>
        <translation>The file &quot;%1&quot; could not be written.</translation>
    </message>
    <message>
        <source>Das Dokument wurde auf dem Server nicht gefunden.</source>
        <translation>The document was not found on the server.</translation>
    </message>
    <message>
        <source>Der Server verweigert den Zugriff.</source>
        <translation>The server denies access.</translation>
    </message>
    <message>
        <source>Der Server verlangt eine Anmeldung.</source>
        <translation>The server asks for a login.</translation>
    </message>
    <message>
        <source>Der Name des Servers ist unbekannt.</source>
        <translation>The server&apos;s name is unknown.</translation>
    </message>
    <message>
        <source>Der Server hat die Verbindung abgelehnt.</source>
        <translation>The server refused the connection.</translation>
    </message>
    <message>
        <source>Der Server hat die Verbindung vorzeitig geschlossen.</source>
        <translation>The server closed the connection early.</translation>
    </message>
    <message>
        <source>Der Server antwortet nicht.</source>
        <translation>The server does not answer.</translation>
    </message>
    <message>
        <source>Die Adresse &quot;%1&quot; ist ungültig.</source>
        <translation>The address &quot;%1&quot; is not valid.</translation>
    </message>
    <message>
        <source>Der Server meldet den Fehler %1.</source>
        <translation>The server reports error %1.</translation>
    </message>
    <message>
        <source>Die Übertragung ist fehlgeschlagen (Fehler %1).</source>
        <translation>The transfer failed (error %1).</translation>
    </message>
    <message>
        <source>Fehler beim Downloaden!<byte value="xd"/>
<byte value="xd"/>
%1: %2</source>
        <translation>Error while downloading!<byte value="xd"/>
<byte value="xd"/>
%1: %2</translation>
    </message>
</context>
<context>
    <name>ExportError</name>
    <message>
        <source>Es ist keine Gilde gewählt; es wurden keine Daten gespeichert.</source>
        <translation>No guild is chosen; no data was saved.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden (%2). Der Export wurde abgebrochen.</source>
        <translation>The file %1 could not be written (%2). The export was stopped.</translation>
    </message>
    <message>
        <source>Der Ordner %1 für die exportierten Seiten konnte nicht angelegt werden. Der Export wurde abgebrochen.</source>
        <translation>The folder %1 for the exported pages could not be created. The export was stopped.</translation>
    </message>
    <message>
        <source>Die Seite %1 konnte nicht geschrieben werden (%2). Der Export wurde abgebrochen.</source>
        <translation>The page %1 could not be written (%2). The export was stopped.</translation>
    </message>
    <message>
        <source>Das Style Sheet %1 konnte nicht geschrieben werden:<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>The style sheet %1 could not be written:<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>ExportOptions</name>
    <message>
        <source>Fenster schließen</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Es können mehrere HTML Dateien erzeugt werden, so dass man durch einen Klick auf eine Spalte die Sortierung anpassen kann.&lt;br&gt;</source>
        <translation>Several HTML files can be made, so that a click on a column changes the sort order.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Für jede Spalte eine HTML Datei erzeugen.</source>
        <translation>Make one HTML file for each column.</translation>
    </message>
    <message>
        <source>Für jede Spalte zwei HTML Dateien erzeugen.</source>
        <translation>Make two HTML files for each column.</translation>
    </message>
    <message>
        <source>&lt;BR&gt;(In einer Datei stehen die Nebenchars unter ihrem Hauptchar, in der anderen nicht)&lt;BR&gt;&lt;BR&gt;</source>
        <translation>&lt;BR&gt;(In one file the alts stand under their main character, in the other not)&lt;BR&gt;&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Um nur eine einzelne Datei zu erstellen, einfach auf die Spalte klicken, nach der sortiert werden soll.&lt;BR&gt;</source>
        <translation>To make just a single file, simply click the column to sort by.&lt;BR&gt;</translation>
    </message>
    <message>
        <source>&lt;BR&gt;Wählen Sie hier die Spalten aus, die exportiert werden sollen.&lt;BR&gt;</source>
        <translation>&lt;BR&gt;Choose the columns to export here.&lt;BR&gt;</translation>
    </message>
    <message>
        <source>&lt;BR&gt;Einstellungen&lt;BR&gt;</source>
        <translation>&lt;BR&gt;Settings&lt;BR&gt;</translation>
    </message>
    <message>
        <source>&lt;BR&gt;Um die exportierte Liste farblich an das Design einer Homepage anzupassen, kann das &lt;a href=&quot;%1&quot;&gt;Style Sheet&lt;/a&gt; bearbeitet werden.&lt;BR&gt;(das ursprüngliche Style Sheet &lt;a href=&quot;%2&quot;&gt;wiederherstellen&lt;/a&gt;)&lt;BR&gt;</source>
        <translation>&lt;BR&gt;To match the exported list&apos;s colours to the design of a homepage, the &lt;a href=&quot;%1&quot;&gt;style sheet&lt;/a&gt; can be edited.&lt;BR&gt;(&lt;a href=&quot;%2&quot;&gt;restore&lt;/a&gt; the original style sheet)&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Die Spalten als Daten für Tabellenkalkulation, Bots und Webseiten:&lt;BR&gt;</source>
        <translation>The columns as data for spreadsheets, bots and web sites:&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Als CSV-Datei speichern</source>
        <translation>Save as CSV file</translation>
    </message>
    <message>
        <source>Als JSON-Datei speichern</source>
        <translation>Save as JSON file</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>Volk</source>
        <translation>Race</translation>
    </message>
    <message>
        <source>Klasse</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Gildenrang</source>
        <translation>Guild rank</translation>
    </message>
    <message>
        <source>Reichspunkte</source>
        <translation>Realm points</translation>
    </message>
    <message>
        <source>Hauptchar</source>
        <translation>Main character</translation>
    </message>
    <message>
        <source>Zuletzt eingeloggt</source>
        <translation>Last login</translation>
    </message>
    <message>
        <source>Auch inaktive Chars exportieren</source>
        <translation>Export inactive characters too</translation>
    </message>
    <message>
        <source>Gildenemblem anzeigen</source>
        <translation>Show the guild emblem</translation>
    </message>
    <message>
        <source>Nebenchars einrücken</source>
        <translation>Indent alts</translation>
    </message>
    <message>
        <source>Statistik erstellen</source>
        <translation>Make statistics</translation>
    </message>
    <message>
        <source>Nebenchars unter den Hauptchars anzeigen</source>
        <translation>Show alts under their main characters</translation>
    </message>
    <message>
        <source>Zeit seit letztem Einloggen farblich darstellen</source>
        <translation>Show the time since the last login in colour</translation>
    </message>
    <message>
        <source>Zusätzlich eine Datei erzeugen, in der alle Nebenchars eines Hauptchars angezeigt werden</source>
        <translation>Also make a file that shows all alts of each main character</translation>
    </message>
    <message>
        <source>Spieler mit einem aktiven Char gelten als aktiv</source>
        <translation>Players with one active character count as active</translation>
    </message>
    <message>
        <source>Entwicklung der Gilde</source>
        <translation>Guild trend</translation>
    </message>
    <message>
        <source>&lt;B&gt;Die Liste wurde exportiert. &lt;/B&gt;&lt;BR&gt;&lt;A HREF=&quot;%1&quot;&gt;Liste anzeigen&lt;/a&gt; | &lt;A HREF=&quot;%2&quot;&gt;Liste drucken&lt;/a&gt; | &lt;A HREF=&quot;%3&quot;&gt;Ordner öffnen&lt;/a&gt;</source>
        <translation>&lt;B&gt;The list has been exported. &lt;/B&gt;&lt;BR&gt;&lt;A HREF=&quot;%1&quot;&gt;Show list&lt;/a&gt; | &lt;A HREF=&quot;%2&quot;&gt;Print list&lt;/a&gt; | &lt;A HREF=&quot;%3&quot;&gt;Open folder&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;B&gt;Die Daten wurden gespeichert. &lt;/B&gt;&lt;BR&gt;</source>
        <translation>&lt;B&gt;The data has been saved. &lt;/B&gt;&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Ordner öffnen</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>&lt;B&gt;Die Liste wurde nicht exportiert.&lt;/B&gt;&lt;BR&gt;</source>
        <translation>&lt;B&gt;The list was not exported.&lt;/B&gt;&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Sprache der Seiten: </source>
        <translation>Language of the pages: </translation>
    </message>
</context>
<context>
    <name>ExportRun</name>
    <message>
        <source>Die Datei %1 konnte nicht gelöscht werden.</source>
        <translation>The file %1 could not be deleted.</translation>
    </message>
</context>
<context>
    <name>GuildChoice</name>
    <message>
        <source>Der Roster-Dienst hat kein Dokument geliefert.</source>
        <translation>The roster service delivered no document.</translation>
    </message>
    <message>
        <source>Die Einstellungen der Gilde %1 konnten nicht geschrieben werden.</source>
        <translation>The settings of the guild %1 could not be written.</translation>
    </message>
    <message>
        <source>Die gewählte Gilde %1 konnte nicht in kelvorn.ini gespeichert werden.</source>
        <translation>The chosen guild %1 could not be saved in kelvorn.ini.</translation>
    </message>
    <message>
        <source>Den Realm %1 gibt es nicht; möglich sind Albion, Hibernia und Midgard (oder alb, hib, mid).</source>
        <translation>There is no realm %1; possible are Albion, Hibernia and Midgard (or alb, hib, mid).</translation>
    </message>
    <message>
        <source>Die Serverliste konnte nicht geladen werden: %1</source>
        <translation>The server list could not be loaded: %1</translation>
    </message>
    <message>
        <source>Den Server %1 gibt es nicht; die Serverliste ist leer.</source>
        <translation>There is no server %1; the server list is empty.</translation>
    </message>
    <message>
        <source>Den Server %1 gibt es nicht. Server: %2.</source>
        <translation>There is no server %1. Servers: %2.</translation>
    </message>
    <message>
        <source>%1 auf %2</source>
        <translation>%1 on %2</translation>
    </message>
    <message>
        <source>Die Gildenliste von %1 konnte nicht geladen werden: %2</source>
        <translation>The guild list of %1 could not be loaded: %2</translation>
    </message>
    <message>
        <source>Die Gilde %1 gibt es in %2 nicht; die Gildenliste ist leer.</source>
        <translation>There is no guild %1 in %2; the guild list is empty.</translation>
    </message>
    <message>
        <source>Die Gilde %1 gibt es in %2 nicht. Ähnliche Namen: %3.</source>
        <translation>There is no guild %1 in %2. Similar names: %3.</translation>
    </message>
    <message>
        <source>In %1 gibt es %2 Gilden namens %3 (Nummern %4); wählen Sie die Gilde im Fenster.</source>
        <translation>In %1 there are %2 guilds named %3 (numbers %4); choose the guild in the window.</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>&quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>GuildMove</name>
    <message>
        <source>Die Gilde %1 gibt es auf dem Datenbankserver %2 schon; sie wird nicht noch einmal angelegt.</source>
        <translation>The guild %1 already exists on the database server %2; it is not created a second time.</translation>
    </message>
    <message>
        <source>Die Gilde %1 wurde nicht auf den Datenbankserver %2 verschoben; dort und hier bleibt alles, wie es war. %3</source>
        <translation>The guild %1 was not moved to the database server %2; everything there and here stays as it was. %3</translation>
    </message>
    <message>
        <source>In %1 stehen hier %2 Zeilen, auf dem Server %3.</source>
        <translation>%1 has %2 rows here and %3 on the server.</translation>
    </message>
    <message>
        <source>Es ist keine Gilde gewählt.</source>
        <translation>No guild is chosen.</translation>
    </message>
    <message>
        <source>Die Gilde %1 liegt schon auf dem Datenbankserver %2.</source>
        <translation>The guild %1 is already on the database server %2.</translation>
    </message>
    <message>
        <source>Die Gilde %1 hat hier keine Datenbank (%2).</source>
        <translation>The guild %1 has no database here (%2).</translation>
    </message>
    <message>
        <source>Die Datenbank der Gilde %1 konnte nicht gelesen werden: %2</source>
        <translation>The database of the guild %1 could not be read: %2</translation>
    </message>
    <message>
        <source>Die Gilde %1 ist auf den Datenbankserver %2 kopiert, aber die Einstellungsdatei konnte nicht geschrieben werden; sie arbeitet weiter mit der Datei hier.</source>
        <translation>The guild %1 was copied to the database server %2, but its settings file could not be written; it keeps working with the file here.</translation>
    </message>
    <message>
        <source>Die Gilde %1 liegt jetzt auf dem Datenbankserver %2.</source>
        <translation>The guild %1 is now on the database server %2.</translation>
    </message>
</context>
<context>
    <name>GuildRoster</name>
    <message>
        <source>Für die Gilde ist keine Roster-Adresse gespeichert; bitte die Gilde neu auswählen.</source>
        <translation>No roster address is stored for the guild; please choose the guild again.</translation>
    </message>
    <message>
        <source>Der Download wurde abgebrochen.</source>
        <translation>The download was cancelled.</translation>
    </message>
</context>
<context>
    <name>GuildTrend</name>
    <message>
        <source>30 Tage</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>1 Jahr</source>
        <translation>1 year</translation>
    </message>
    <message>
        <source>Alles</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>(keiner)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 von %2 auf %3</source>
        <translation>%1 from %2 to %3</translation>
    </message>
    <message>
        <source>von Hand hinzugefügt</source>
        <translation>added by hand</translation>
    </message>
    <message>
        <source>aus der XML Liste übernommen</source>
        <translation>taken on from the XML roster</translation>
    </message>
    <message>
        <source>hat die Gilde verlassen (nicht mehr in der XML Liste)</source>
        <translation>left the guild (no longer in the XML roster)</translation>
    </message>
    <message>
        <source>von Hand gelöscht</source>
        <translation>deleted by hand</translation>
    </message>
    <message>
        <source>von Hand wiederhergestellt</source>
        <translation>restored by hand</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Gildenrang</source>
        <translation>Guild rank</translation>
    </message>
    <message>
        <source>Reichspunkte</source>
        <translation>Realm points</translation>
    </message>
    <message>
        <source>Klasse</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Volk</source>
        <translation>Race</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>&lt;b&gt;Verlauf&lt;/b&gt;&lt;BR&gt;</source>
        <translation>&lt;b&gt;History&lt;/b&gt;&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Alle %1 Einträge zeigen</source>
        <translation>Show all %1 entries</translation>
    </message>
    <message>
        <source>Verlauf von %1</source>
        <translation>History of %1</translation>
    </message>
    <message>
        <source>Zurück zu %1</source>
        <translation>Back to %1</translation>
    </message>
    <message>
        <source>Keine Einträge.&lt;BR&gt;</source>
        <translation>No entries.&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Ereignisse der letzten %1 Tage</source>
        <translation>Events of the last %1 days</translation>
    </message>
    <message>
        <source>In den letzten %1 Tagen hat sich nichts an Mitgliedern, Leveln oder Rängen geändert.&lt;BR&gt;</source>
        <translation>Nothing has changed in members, levels or ranks in the last %1 days.&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Dazu kommt 1 Änderung der Reichspunkte</source>
        <translation>Besides, there is 1 change of realm points</translation>
    </message>
    <message>
        <source>Dazu kommen %1 Änderungen der Reichspunkte</source>
        <translation>Besides, there are %1 changes of realm points</translation>
    </message>
    <message>
        <source>; sie stehen im Verlauf der Chars.&lt;BR&gt;</source>
        <translation>; they are in the characters&apos; history.&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Level </source>
        <translation>Level </translation>
    </message>
    <message>
        <source>, von Hand gelöscht am </source>
        <translation>, deleted by hand on </translation>
    </message>
    <message>
        <source>, nicht mehr in der XML Liste seit </source>
        <translation>, no longer in the XML roster since </translation>
    </message>
    <message>
        <source>wiederherstellen</source>
        <translation>restore</translation>
    </message>
    <message>
        <source>nicht wieder aufnehmen</source>
        <translation>do not take back</translation>
    </message>
    <message>
        <source> (gesperrt)</source>
        <translation> (barred)</translation>
    </message>
    <message>
        <source>Es gibt keine ehemaligen Mitglieder.&lt;BR&gt;</source>
        <translation>There are no former members.&lt;BR&gt;</translation>
    </message>
    <message>
        <source>1 neuer Char</source>
        <translation>1 new character</translation>
    </message>
    <message>
        <source>%1 neue Chars</source>
        <translation>%1 new characters</translation>
    </message>
    <message>
        <source>1 Char ist zurückgekehrt</source>
        <translation>1 character came back</translation>
    </message>
    <message>
        <source>%1 Chars sind zurückgekehrt</source>
        <translation>%1 characters came back</translation>
    </message>
    <message>
        <source>1 Char hat die Gilde verlassen</source>
        <translation>1 character left the guild</translation>
    </message>
    <message>
        <source>%1 Chars haben die Gilde verlassen</source>
        <translation>%1 characters left the guild</translation>
    </message>
    <message>
        <source>1 Aufstieg</source>
        <translation>1 level-up</translation>
    </message>
    <message>
        <source>%1 Aufstiege</source>
        <translation>%1 level-ups</translation>
    </message>
    <message>
        <source>1 Rangwechsel</source>
        <translation>1 rank change</translation>
    </message>
    <message>
        <source>%1 Rangwechsel</source>
        <translation>%1 rank changes</translation>
    </message>
    <message>
        <source>Letzter Abgleich mit der XML Liste am </source>
        <translation>Last check against the XML roster on </translation>
    </message>
    <message>
        <source>keine Änderungen</source>
        <translation>no changes</translation>
    </message>
    <message>
        <source>Ehemalige Mitglieder (%1)</source>
        <translation>Former members (%1)</translation>
    </message>
    <message>
        <source>wieder in der XML Liste, wiederhergestellt</source>
        <translation>back in the XML roster, restored</translation>
    </message>
    <message>
        <source>Ehemalige Mitglieder</source>
        <translation>Former members</translation>
    </message>
</context>
<context>
    <name>ImportPage</name>
    <message>
        <source>&lt;FONT Size=&quot;3&quot;&gt;Ich kann Chars aus der XML Liste übernehmen!&lt;BR&gt;&lt;BR&gt;&lt;A href=&quot;%1&quot;&gt;Aktive Chars importieren&lt;/A&gt;&lt;BR&gt;&lt;BR&gt;&lt;BR&gt;Wenn Sie möchten, übernehm ich alle Chars, also auch die inaktiven.&lt;BR&gt;&lt;A href=&quot;%2&quot;&gt;Alle Chars importieren (auch inaktive)&lt;/A&gt;&lt;BR&gt;&lt;BR&gt;&lt;BR&gt;Oder lieber doch nichts importieren?&lt;BR&gt;&lt;A href=&quot;%3&quot;&gt;Fenster schließen&lt;/A&gt;&lt;BR&gt;&lt;/FONT&gt;</source>
        <translation>&lt;FONT Size=&quot;3&quot;&gt;I can take characters over from the XML roster!&lt;BR&gt;&lt;BR&gt;&lt;A href=&quot;%1&quot;&gt;Import active characters&lt;/A&gt;&lt;BR&gt;&lt;BR&gt;&lt;BR&gt;If you like, I take over all characters, the inactive ones too.&lt;BR&gt;&lt;A href=&quot;%2&quot;&gt;Import all characters (inactive ones too)&lt;/A&gt;&lt;BR&gt;&lt;BR&gt;&lt;BR&gt;Or rather import nothing after all?&lt;BR&gt;&lt;A href=&quot;%3&quot;&gt;Close window&lt;/A&gt;&lt;BR&gt;&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>&lt;BR&gt;&lt;B&gt;Der Import ist fehlgeschlagen; es wurde nichts übernommen.&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;/FONT&gt;</source>
        <translation>&lt;BR&gt;&lt;B&gt;The import failed; nothing was taken over.&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>&lt;BR&gt;&lt;B&gt;Der Import ist nicht ganz gelungen.&lt;/B&gt;</source>
        <translation>&lt;BR&gt;&lt;B&gt;The import did not fully succeed.&lt;/B&gt;</translation>
    </message>
    <message>
        <source>&lt;BR&gt;&lt;B&gt;Es wurden keine neue Chars übernommen.&lt;/B&gt;&lt;br&gt;&lt;br&gt;</source>
        <translation>&lt;BR&gt;&lt;B&gt;No new characters were taken over.&lt;/B&gt;&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;BR&gt;&lt;B&gt;Es wurden %1 neue Chars übernommen:&lt;/B&gt;&lt;br&gt;&lt;br&gt;</source>
        <translation>&lt;BR&gt;&lt;B&gt;%1 new characters were taken over:&lt;/B&gt;&lt;br&gt;&lt;br&gt;</translation>
    </message>
</context>
<context>
    <name>LeaverGuard</name>
    <message>
        <source>den einzigen gespeicherten Char nicht</source>
        <translation>not the only stored character</translation>
    </message>
    <message>
        <source>keinen der %1 gespeicherten Chars</source>
        <translation>none of the %1 stored characters</translation>
    </message>
    <message>
        <source>nur %1 der %2 gespeicherten Chars</source>
        <translation>only %1 of the %2 stored characters</translation>
    </message>
    <message>
        <source>1 Char</source>
        <translation>1 character</translation>
    </message>
    <message>
        <source>%1 Chars</source>
        <translation>%1 characters</translation>
    </message>
    <message>
        <source>Die XML Liste der Gilde %1 führt %2 auf; %3 wären demnach nicht mehr in der Gilde.<byte value="xd"/>
Vielleicht ist die Liste unvollständig oder kaputt.<byte value="xd"/>
<byte value="xd"/>
Sollen die %4 trotzdem von der Liste gestrichen werden?</source>
        <translation>The XML roster of the guild %1 lists %2; so %3 would no longer be in the guild.<byte value="xd"/>
Perhaps the roster is incomplete or broken.<byte value="xd"/>
<byte value="xd"/>
Remove the %4 from the list anyway?</translation>
    </message>
    <message>
        <source>Die XML Liste der Gilde %1 führt %2 auf; sie ist wohl unvollständig, darum wurde niemand von der Liste gestrichen (%3 nicht gefunden).</source>
        <translation>The XML roster of the guild %1 lists %2; it is probably incomplete, so nobody was removed from the list (%3 not found).</translation>
    </message>
</context>
<context>
    <name>Macro</name>
    <message>
        <source>Es ist keine Gilde gewählt.</source>
        <translation>No guild is chosen.</translation>
    </message>
    <message>
        <source>Der gespeicherte Importbefehl „%1“ ist unbekannt.</source>
        <translation>The stored import command &quot;%1&quot; is unknown.</translation>
    </message>
    <message>
        <source>Der Import ist fehlgeschlagen; es wurde nichts exportiert.</source>
        <translation>The import failed; nothing was exported.</translation>
    </message>
    <message>
        <source>Der gespeicherte Exportbefehl „%1“ ist unbekannt.</source>
        <translation>The stored export command &quot;%1&quot; is unknown.</translation>
    </message>
    <message>
        <source>Der Export ist fehlgeschlagen.</source>
        <translation>The export failed.</translation>
    </message>
    <message>
        <source>%1: Import fehlgeschlagen, %2 %3 gespeichert, keine Seite geschrieben</source>
        <translation>%1: import failed, %2 %3 stored, no page written</translation>
    </message>
    <message>
        <source>Char</source>
        <translation>character</translation>
    </message>
    <message>
        <source>Chars</source>
        <translation>characters</translation>
    </message>
    <message>
        <source>%1: %2 %3 in der Liste, %4 neu übernommen, %5 entfernt</source>
        <translation>%1: %2 %3 on the roster, %4 newly taken on, %5 removed</translation>
    </message>
    <message>
        <source>, %1 %2 geschrieben nach %3</source>
        <translation>, %1 %2 written to %3</translation>
    </message>
    <message>
        <source>Seite</source>
        <translation>page</translation>
    </message>
    <message>
        <source>Seiten</source>
        <translation>pages</translation>
    </message>
    <message>
        <source>, keine Seite geschrieben</source>
        <translation>, no page written</translation>
    </message>
</context>
<context>
    <name>MainChar</name>
    <message>
        <source>(kein Mainchar)</source>
        <translation>(no main character)</translation>
    </message>
</context>
<context>
    <name>MemberFind</name>
    <message>
        <source>%1 von %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>MemberList</name>
    <message>
        <source>(Char hinzufügen)</source>
        <translation>(Add character)</translation>
    </message>
</context>
<context>
    <name>Members</name>
    <message>
        <source>Soll %1 wirklich gelöscht werden?</source>
        <translation>Really delete %1?</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
(Statt %1 verwend ich dann einfach mal %2 als Mainchar.)</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
(Instead of %1 I will then simply use %2 as main character.)</translation>
    </message>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
(Statt %1 verwend ich dann einfach mal %2 als Mainchar für %3.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
(Instead of %1 I will then simply use %2 as main character for %3.</translation>
    </message>
    <message>
        <source>Wer ist denn der Hauptchar von %NAME%?</source>
        <translation>Who is the main character of %NAME%?</translation>
    </message>
    <message>
        <source>Drück ESC, um abzubrechen</source>
        <translation>Press ESC to cancel</translation>
    </message>
</context>
<context>
    <name>NameLinks</name>
    <message>
        <source>Der Name &quot;%1&quot; kann nicht angelegt werden: er beginnt mit &quot;%2&quot;, einem Befehlswort des Programms.</source>
        <translation>The name &quot;%1&quot; cannot be added: it starts with &quot;%2&quot;, a command word of the program.</translation>
    </message>
    <message>
        <source>Der Name kann nicht angelegt werden: er enthält einen Tabulator.</source>
        <translation>The name cannot be added: it contains a tab.</translation>
    </message>
    <message>
        <source>Der Name kann nicht angelegt werden: er enthält einen Zeilenumbruch.</source>
        <translation>The name cannot be added: it contains a line break.</translation>
    </message>
    <message>
        <source>Der Name &quot;%1&quot; kann nicht angelegt werden: er beginnt oder endet mit einem Leerzeichen.</source>
        <translation>The name &quot;%1&quot; cannot be added: it starts or ends with a space.</translation>
    </message>
</context>
<context>
    <name>NoticePage</name>
    <message>
        <source>Benachrichtigungen</source>
        <translation>Notices</translation>
    </message>
    <message>
        <source>Nach jedem gelungenen Import und jedem Aktualisieren mit Änderungen erfährt der Chat der Gilde über einen Webhook, wer neu ist, wer gegangen oder zurückgekehrt ist, wer aufgestiegen ist und wessen Rang sich geändert hat.&lt;BR&gt;&lt;BR&gt;</source>
        <translation>After every successful import and every update with changes, the guild&apos;s chat learns through a webhook who is new, who left or came back, who levelled up and whose rank changed.&lt;BR&gt;&lt;BR&gt;</translation>
    </message>
    <message>
        <source>Adresse: </source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>eingeben</source>
        <translation>enter</translation>
    </message>
    <message>
        <source>löschen</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>Form: </source>
        <translation>Form: </translation>
    </message>
    <message>
        <source>Chatnachricht</source>
        <translation>chat message</translation>
    </message>
    <message>
        <source>Daten (JSON)</source>
        <translation>data (JSON)</translation>
    </message>
    <message>
        <source>Aufstiege: </source>
        <translation>Level-ups: </translation>
    </message>
    <message>
        <source>jedes Level</source>
        <translation>every level</translation>
    </message>
    <message>
        <source>nur Level 50</source>
        <translation>level 50 only</translation>
    </message>
    <message>
        <source>Test senden</source>
        <translation>Send test</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Die Benachrichtigung an %1 ist fehlgeschlagen (%2); sie wird mit dem nächsten Lauf gesendet.</source>
        <translation>The notice to %1 failed (%2); it will be sent with the next run.</translation>
    </message>
    <message>
        <source>Es ist keine Webhook-Adresse eingetragen.</source>
        <translation>No webhook address is set.</translation>
    </message>
    <message>
        <source>Die Testnachricht an %1 wurde angenommen.</source>
        <translation>The test message to %1 was accepted.</translation>
    </message>
    <message>
        <source>Die Testnachricht an %1 ist fehlgeschlagen (%2).</source>
        <translation>The test message to %1 failed (%2).</translation>
    </message>
    <message>
        <source>(keine)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>(nicht benutzbar)</source>
        <translation>(not usable)</translation>
    </message>
</context>
<context>
    <name>PgConnection</name>
    <message>
        <source>Die Verbindungszeile „%1“ ist keine gültige PostgreSQL-Verbindungsangabe.</source>
        <translation>The connection line &quot;%1&quot; is not a valid PostgreSQL connection string.</translation>
    </message>
    <message>
        <source>Die Verbindungszeile enthält ein Kennwort. Kennwörter gehören nicht in die Einstellungsdatei, sondern in ~/.pgpass (oder die Datei aus PGPASSFILE).</source>
        <translation>The connection line contains a password. Passwords do not belong in the settings file but in ~/.pgpass (or the file named by PGPASSFILE).</translation>
    </message>
    <message>
        <source>Die Verbindungszeile nennt einen Benutzer. Der Benutzer kommt aus PGUSER oder dem Anmeldenamen, nicht aus der Einstellungsdatei.</source>
        <translation>The connection line names a user. The user comes from PGUSER or the login name, not from the settings file.</translation>
    </message>
    <message>
        <source>Die Verbindungszeile „%1“ nennt keine Datenbank.</source>
        <translation>The connection line &quot;%1&quot; names no database.</translation>
    </message>
    <message>
        <source>Für die Verbindung zum Datenbankserver %1 fehlt Speicher.</source>
        <translation>There is not enough memory to connect to the database server %1.</translation>
    </message>
    <message>
        <source>Für die Anmeldung am Datenbankserver %1 als %2 fehlt das Kennwort (in ~/.pgpass oder der Datei aus PGPASSFILE eintragen).</source>
        <translation>Logging in to the database server %1 as %2 needs a password (enter it in ~/.pgpass or the file named by PGPASSFILE).</translation>
    </message>
    <message>
        <source>Der Datenbankserver %1 ist nicht erreichbar oder lehnt die Verbindung ab (%2).</source>
        <translation>The database server %1 cannot be reached or refuses the connection (%2).</translation>
    </message>
    <message>
        <source>Der Datenbankserver %1 kann keinen UTF-8-Text liefern.</source>
        <translation>The database server %1 cannot deliver UTF-8 text.</translation>
    </message>
    <message>
        <source>Keine Verbindung zum Datenbankserver %1.</source>
        <translation>No connection to the database server %1.</translation>
    </message>
    <message>
        <source>Die Verbindung zum Datenbankserver %1 ist abgebrochen.</source>
        <translation>The connection to the database server %1 was lost.</translation>
    </message>
    <message>
        <source>Der Datenbankserver %1 meldet einen Fehler: %2</source>
        <translation>The database server %1 reports an error: %2</translation>
    </message>
</context>
<context>
    <name>PgGuildStore</name>
    <message>
        <source>Die Gilde %1 wird gerade von %2 geändert (ein Lauf oder eine Bearbeitung). Nach %3 Sekunden Warten wurde abgebrochen; es wurde nichts geändert.</source>
        <translation>The guild %1 is being changed by %2 right now (a run or an edit). After waiting %3 seconds Kelvorn gave up; nothing was changed.</translation>
    </message>
    <message>
        <source>einem anderen Offizier</source>
        <translation>another officer</translation>
    </message>
    <message>
        <source>Ihre Änderung wurde nicht gespeichert; die Ansicht wird neu geladen.</source>
        <translation>Your change was not saved; the view is being reloaded.</translation>
    </message>
    <message>
        <source>%1 wurde inzwischen von %2 entfernt. %3</source>
        <translation>%1 has been removed by %2 in the meantime. %3</translation>
    </message>
    <message>
        <source>%1 wurde inzwischen von %2 geändert. %3</source>
        <translation>%1 has been changed by %2 in the meantime. %3</translation>
    </message>
    <message>
        <source>%1 wurde inzwischen von %2 am %3 um %4 Uhr entfernt. %5</source>
        <translation>%1 has been removed by %2 in the meantime, on %3 at %4. %5</translation>
    </message>
    <message>
        <source>%1 wurde inzwischen von %2 am %3 um %4 Uhr geändert. %5</source>
        <translation>%1 has been changed by %2 in the meantime, on %3 at %4. %5</translation>
    </message>
    <message>
        <source>Die Gilde %1 gibt es auf dem Datenbankserver %2 nicht.</source>
        <translation>The guild %1 does not exist on the database server %2.</translation>
    </message>
    <message>
        <source>Der Char „%1“</source>
        <translation>The character &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Der Char „%1“ wurde inzwischen von %2 hinzugefügt. Die Ansicht wird neu geladen.</source>
        <translation>The character &quot;%1&quot; has been added by %2 in the meantime. The view is being reloaded.</translation>
    </message>
    <message>
        <source>Der ehemalige Char „%1“</source>
        <translation>The former character &quot;%1&quot;</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>Der Titel von Rang %1</source>
        <translation>The title of rank %1</translation>
    </message>
</context>
<context>
    <name>QtDesktop</name>
    <message>
        <source>Ohne Bildschirm wird nicht gedruckt: %1</source>
        <translation>Nothing is printed without a display: %1</translation>
    </message>
    <message>
        <source>Liste drucken</source>
        <translation>Print list</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>Ranks</name>
    <message>
        <source>Klick auf die Rangnummer, um den Titel des Rangs zu ändern.</source>
        <translation>Click the rank number to change the rank&apos;s title.</translation>
    </message>
    <message>
        <source>Rangnummer</source>
        <translation>Rank number</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Es ist keine Gilde gewählt oder ihre Datenbank lässt sich nicht öffnen; es gibt keine Liste. Starten Sie Kelvorn einmal mit Fenster und wählen Sie eine Gilde.
</source>
        <translation>No guild is chosen or its database cannot be opened; there is no list. Start Kelvorn once with its window and choose a guild.
</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Für keinen Rang ist eine Wartezeit eingestellt. Tragen Sie in der Einstellungsdatei der Gilde im Abschnitt [Befoerderung] je Rangnummer die Tage ein, nach denen ein Char für eine Beförderung in Frage kommt, z. B. &quot;3=30&quot; für 30 Tage auf Rang 3.</source>
        <translation>No rank has a waiting time set. In the guild&apos;s settings file, section [Befoerderung], enter for each rank number the days after which a character is due for promotion, e.g. &quot;3=30&quot; for 30 days at rank 3.</translation>
    </message>
    <message>
        <source>Hauptchar</source>
        <translation>Main character</translation>
    </message>
    <message>
        <source>Twinks</source>
        <translation>Alts</translation>
    </message>
    <message>
        <source>Rang</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>Letzte Änderung</source>
        <translation>Last change</translation>
    </message>
    <message>
        <source>Zuletzt eingeloggt</source>
        <translation>Last login</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Rang seit</source>
        <translation>Rank since</translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Level gewonnen</source>
        <translation>Levels gained</translation>
    </message>
    <message>
        <source>Reichspunkte gewonnen</source>
        <translation>Realm points gained</translation>
    </message>
    <message>
        <source>Grund</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Gesperrt seit</source>
        <translation>Barred since</translation>
    </message>
</context>
<context>
    <name>Roster</name>
    <message>
        <source>Es ist keine Adresse des Roster-Dienstes eingestellt (Option --herald, Umgebungsvariable KELVORN_HERALD oder Schlüssel &quot;Herald&quot; im Abschnitt &quot;Settings&quot; von kelvorn.ini).</source>
        <translation>No address of the roster service is set (option --herald, environment variable KELVORN_HERALD or key &quot;Herald&quot; in section &quot;Settings&quot; of kelvorn.ini).</translation>
    </message>
    <message>
        <source>Der Roster-Dienst hat kein XML-Dokument geliefert.</source>
        <translation>The roster service delivered no XML document.</translation>
    </message>
</context>
<context>
    <name>RunFailure</name>
    <message>
        <source>Die Datenbank der Gilde %1 konnte nicht geändert werden; sie bleibt, wie sie vorher war.<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>The database of the guild %1 could not be changed; it stays as it was before.<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>keine Verbindung</source>
        <translation>no connection</translation>
    </message>
</context>
<context>
    <name>ServerGuild</name>
    <message>
        <source>Daten auf dem Server %1</source>
        <translation>Data on the server %1</translation>
    </message>
    <message>
        <source>Die Daten der Gilde %1 sind nicht erreichbar; es wurde nichts geändert. %2</source>
        <translation>The data of the guild %1 cannot be reached; nothing was changed. %2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Die Datei %1 konnte nicht gelesen werden. Sie bleibt, wie sie ist; die Einstellung wurde nicht gespeichert.</source>
        <translation>The file %1 could not be read. It stays as it is; the setting was not saved.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
</context>
<context>
    <name>StatusPage</name>
    <message>
        <source>Bevor Sie irgendetwas tun können, müssen Sie erst mal eine </source>
        <translation>Before you can do anything, you first have to </translation>
    </message>
    <message>
        <source>Gilde auswählen</source>
        <translation>choose a guild</translation>
    </message>
    <message>
        <source>Sie bearbeiten zur Zeit die Gilde &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>You are currently managing the guild &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source> in %1</source>
        <translation> in %1</translation>
    </message>
    <message>
        <source> auf %1</source>
        <translation> on %1</translation>
    </message>
    <message>
        <source>.&lt;Font color=&apos;&apos;#888888&apos;&apos;&gt; (Sie können auch die </source>
        <translation>.&lt;Font color=&apos;&apos;#888888&apos;&apos;&gt; (You can also </translation>
    </message>
    <message>
        <source>Gilde wechseln</source>
        <translation>switch guilds</translation>
    </message>
    <message>
        <source>Sie können die Schritte Importieren, Aktualisieren und Exportieren mit Ihren letzten Einstellungen </source>
        <translation>You can run the steps import, update and export again with your last settings: </translation>
    </message>
    <message>
        <source>wiederholen</source>
        <translation>repeat</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source> Sie die Chars der Gilde aus der XML Liste, um neue Mitglieder zu übernehmen.&lt;br&gt;</source>
        <translation> the guild&apos;s characters from the XML roster to take on new members.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Sie sollten täglich die </source>
        <translation>You should </translation>
    </message>
    <message>
        <source>Charinformationen aktualisieren</source>
        <translation>update the character information</translation>
    </message>
    <message>
        <source>, um die Spielerdaten auf dem aktuellen Stand zu halten.&lt;br&gt;</source>
        <translation> daily to keep the player data up to date.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Erstellen Sie eine </source>
        <translation>Make an </translation>
    </message>
    <message>
        <source>HTML Liste</source>
        <translation>HTML list</translation>
    </message>
    <message>
        <source>, wenn Sie eine Mitgliederliste ausdrucken oder auf Ihre Homepage stellen möchten.&lt;br&gt;</source>
        <translation> when you want to print a member list or put it on your homepage.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Wenn Sie die </source>
        <translation>When you </translation>
    </message>
    <message>
        <source>Rangbezeichnungen eingeben</source>
        <translation>enter the rank titles</translation>
    </message>
    <message>
        <source>, werden diese statt der Rangnummern angezeigt.&lt;br&gt;</source>
        <translation>, they are shown instead of the rank numbers.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 hat zur Zeit %2 aktive Chars, und %3 aktive Mitglieder.&lt;br&gt;</source>
        <translation>%1 currently has %2 active characters and %3 active members.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Sie haben %1 aktive Hauptchars definiert, also %2 mehr als es aktive Mitglieder gibt.</source>
        <translation>You have defined %1 active main characters, that is %2 more than there are active members.</translation>
    </message>
    <message>
        <source>Sie haben %1 aktive Hauptchars definiert, also %2 weniger als es aktive Mitglieder gibt.</source>
        <translation>You have defined %1 active main characters, that is %2 fewer than there are active members.</translation>
    </message>
    <message>
        <source>&lt;BR&gt;&lt;BR&gt;Die Daten der Chars basieren auf dem Stand vom %1.</source>
        <translation>&lt;BR&gt;&lt;BR&gt;The characters&apos; data is as of %1.</translation>
    </message>
    <message>
        <source>Mit den </source>
        <translation>With the </translation>
    </message>
    <message>
        <source>Benachrichtigungen</source>
        <translation>Notices</translation>
    </message>
    <message>
        <source> erfährt der Chat Ihrer Gilde nach jedem Import und Aktualisieren, was sich geändert hat.&lt;br&gt;</source>
        <translation>, your guild&apos;s chat learns after every import and update what has changed.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Neu laden</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Pflegen mehrere Offiziere die Gilde, können Sie sie </source>
        <translation>If several officers look after the guild, you can </translation>
    </message>
    <message>
        <source>auf einen Datenbankserver verschieben</source>
        <translation>move it to a database server</translation>
    </message>
</context>
<context>
    <name>StyleSheet</name>
    <message>
        <source>Alle Änderung an dem Style Sheet dieser Gilde werden rückgängig gemacht!</source>
        <translation>All changes to this guild&apos;s style sheet will be undone!</translation>
    </message>
</context>
<context>
    <name>Unattended</name>
    <message>
        <source>Der automatische Lauf ist fehlgeschlagen.</source>
        <translation>The unattended run failed.</translation>
    </message>
    <message>
        <source>Das Protokoll %1 konnte nicht geschrieben werden.</source>
        <translation>The log %1 could not be written.</translation>
    </message>
    <message>
        <source>Es ist keine Gilde gewählt; der automatische Lauf endet. Starten Sie Kelvorn einmal mit Fenster und wählen Sie eine Gilde.</source>
        <translation>No guild is chosen; the unattended run ends. Start Kelvorn once with its window and choose a guild.</translation>
    </message>
</context>
<context>
    <name>UpdateRun</name>
    <message>
        <source>%1 wurde nicht in der XML Datei gefunden,<byte value="xd"/>
dann ist %2 wohl auch kein Mitglied mehr der Gilde %3.<byte value="xd"/>
<byte value="xd"/>
Soll ich %2 von der Liste streichen?</source>
        <translation>%1 was not found in the XML file,<byte value="xd"/>
so %2 is probably no longer a member of the guild %3.<byte value="xd"/>
<byte value="xd"/>
Shall I remove %2 from the list?</translation>
    </message>
</context>
<context>
    <name>WatchList</name>
    <message>
        <source> (Twink von %1)</source>
        <translation> (alt of %1)</translation>
    </message>
    <message>
        <source>Achtung: %1 ist wieder in der Gilde (gesperrt: %2)</source>
        <translation>Attention: %1 is back in the guild (barred: %2)</translation>
    </message>
    <message>
        <source>ohne Grund</source>
        <translation>no reason given</translation>
    </message>
</context>
<context>
    <name>WebhookAddress</name>
    <message>
        <source>Die Webhook-Adresse muss mit https:// beginnen und einen Server nennen.</source>
        <translation>The webhook address must start with https:// and name a server.</translation>
    </message>
    <message>
        <source>Die Webhook-Adresse muss mit https:// beginnen; http:// ist nur für 127.0.0.1 und localhost erlaubt.</source>
        <translation>The webhook address must start with https://; http:// is allowed only for 127.0.0.1 and localhost.</translation>
    </message>
    <message>
        <source>Die Datei %1 mit der Webhook-Adresse ist auch für andere lesbar und wird darum nicht benutzt; „chmod 600“ schützt sie.</source>
        <translation>The file %1 with the webhook address is readable by others too and is therefore not used; &quot;chmod 600&quot; protects it.</translation>
    </message>
    <message>
        <source>Die Datei %1 mit der Webhook-Adresse kann nicht gelesen werden.</source>
        <translation>The file %1 with the webhook address cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei %1 enthält keine brauchbare Webhook-Adresse: %2</source>
        <translation>The file %1 holds no usable webhook address: %2</translation>
    </message>
    <message>
        <source>Es ist keine Gilde gewählt.</source>
        <translation>No guild is chosen.</translation>
    </message>
    <message>
        <source>Es wurde keine Webhook-Adresse angegeben.</source>
        <translation>No webhook address was given.</translation>
    </message>
    <message>
        <source>Die Webhook-Adresse konnte nicht in %1 gespeichert werden.</source>
        <translation>The webhook address could not be saved in %1.</translation>
    </message>
    <message>
        <source>Die Datei %1 mit der Webhook-Adresse konnte nicht gelöscht werden.</source>
        <translation>The file %1 with the webhook address could not be deleted.</translation>
    </message>
</context>
<context>
    <name>WebhookCommands</name>
    <message>
        <source>Es ist keine Gilde gewählt; wählen Sie zuerst eine Gilde.</source>
        <translation>No guild is chosen; choose a guild first.</translation>
    </message>
    <message>
        <source>Die Webhook-Adresse der Gilde %1 ist gespeichert: %2</source>
        <translation>The webhook address of the guild %1 is stored: %2</translation>
    </message>
    <message>
        <source>Die Gilde %1 hat keine Webhook-Adresse mehr.</source>
        <translation>The guild %1 no longer has a webhook address.</translation>
    </message>
</context>
<context>
    <name>WebhookDelivery</name>
    <message>
        <source>Antwort %1</source>
        <translation>answer %1</translation>
    </message>
    <message>
        <source>keine Verbindung</source>
        <translation>no connection</translation>
    </message>
    <message>
        <source>sichere Verbindung gescheitert</source>
        <translation>secure connection failed</translation>
    </message>
    <message>
        <source>Netzwerkfehler %1</source>
        <translation>network error %1</translation>
    </message>
    <message>
        <source>keine Antwort in %1 Sekunden</source>
        <translation>no answer within %1 seconds</translation>
    </message>
</context>
<context>
    <name>WebhookPrompt</name>
    <message>
        <source>Webhook-Adresse</source>
        <translation>Webhook address</translation>
    </message>
    <message>
        <source>Adresse des Webhooks (https://…):</source>
        <translation>Address of the webhook (https://…):</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>der Datenträger ist voll</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>die Datei wäre zu groß</source>
        <translation>the file would be too large</translation>
    </message>
    <message>
        <source>keine Berechtigung</source>
        <translation>no permission</translation>
    </message>
    <message>
        <source>der Datenträger ist schreibgeschützt</source>
        <translation>the disk is read-only</translation>
    </message>
</context>
<context>
    <name>kelvorn::windows::WaitOverlay</name>
    <message>
        <source>Einen Moment bitte, ich muss mal im Internet nachgucken...</source>
        <translation>One moment please, I have to look something up on the internet...</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kelvorn::windows::frmExport</name>
    <message>
        <source>Liste exportieren...</source>
        <translation>Export list...</translation>
    </message>
    <message>
        <source>Einen Moment bitte, das Exportieren kann ein bisschen dauern...</source>
        <translation>One moment please, exporting can take a little while...</translation>
    </message>
    <message>
        <source>Es wurde kein Programm gefunden, das den Ordner öffnen kann. Bitte öffnen Sie ihn von Hand:</source>
        <translation>No program was found that can open the folder. Please open it by hand:</translation>
    </message>
    <message>
        <source>Es wurde kein Programm gefunden, das die Datei öffnen kann. Bitte öffnen Sie sie von Hand:</source>
        <translation>No program was found that can open the file. Please open it by hand:</translation>
    </message>
</context>
<context>
    <name>kelvorn::windows::frmGetURL</name>
    <message>
        <source>Gilde wählen</source>
        <translation>Choose guild</translation>
    </message>
    <message>
        <source>Um im Internet Spielerdaten nachzugucken, muss ich wissen, um welche Gilde es überhaupt geht.</source>
        <translation>To look up player data on the internet, I need to know which guild this is about.</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Realm:</source>
        <translation>Realm:</translation>
    </message>
    <message>
        <source>Gilde:</source>
        <translation>Guild:</translation>
    </message>
</context>
<context>
    <name>kelvorn::windows::frmImport</name>
    <message>
        <source>Importieren...</source>
        <translation>Import...</translation>
    </message>
</context>
<context>
    <name>kelvorn::windows::frmMain</name>
    <message>
        <source>%1 ist schon wieder in der Liste der Mitglieder und wird darum nicht wiederhergestellt.</source>
        <translation>%1 is already back in the member list and is therefore not restored.</translation>
    </message>
    <message>
        <source>Warum soll %1 nicht wieder aufgenommen werden?</source>
        <translation>Why should %1 not be taken back?</translation>
    </message>
    <message>
        <source>Die Datenbank der Gilde %1 konnte nicht geändert werden; sie bleibt, wie sie vorher war.<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>The database of the guild %1 could not be changed; it stays as it was before.<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Die Webhook-Adresse ist gespeichert.</source>
        <translation>The webhook address is stored.</translation>
    </message>
    <message>
        <source>Die Webhook-Adresse ist gelöscht.</source>
        <translation>The webhook address is deleted.</translation>
    </message>
    <message>
        <source>Verbindungszeile des Datenbankservers, ohne Benutzer und Kennwort (die stehen in ~/.pgpass),
z. B. postgresql://server:5432/gilden</source>
        <translation>Connection line of the database server, without user and password (those belong in ~/.pgpass),
e.g. postgresql://server:5432/guilds</translation>
    </message>
</context>
<context>
    <name>kelvorn::windows::frmMainChar</name>
    <message>
        <source>Hauptchar auswählen</source>
        <translation>Choose main character</translation>
    </message>
    <message>
        <source>Der Hauptchar wurde nicht gespeichert.<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>The main character was not saved.<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>kelvorn::windows::frmRanks</name>
    <message>
        <source>Gildenränge</source>
        <translation>Guild ranks</translation>
    </message>
    <message>
        <source>Der Rangtitel wurde nicht gespeichert.<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>The rank title was not saved.<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
</TS>
