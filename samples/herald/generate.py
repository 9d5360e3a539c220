#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the made-up roster service documents of this folder.

Deterministic: running it again gives the same files. Every name, guild and
server in them is invented for the project's tests and demo.
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

SERVERS = ["Aldmoor", "Brynholt", "Carreth", "Dunwald", "Eldmark Ost"]
REALMS = {"alb": "Albion", "hib": "Hibernia", "mid": "Midgard"}
LASTON = ["Recently", "3_Days", "7_Days", "2_Weeks", "Inactive"]

CLASSES = {
    "Albion": ["Paladin", "Paladina", "Kleriker", "Klerikerin", "Söldner", "Söldnerin",
               "Zauberer", "Zauberin", "Waffenmeister", "Waffenmeisterin"],
    "Hibernia": ["Druid", "Bard", "Hüter", "Hüterin", "Waldläufer",
                 "Waldläuferin", "Mentalist", "Mentalistin"],
    "Midgard": ["Schamane", "Schamanin", "Berserker", "Berserkerin", "Runenmeister",
                "Runenmeisterin", "Jäger", "Jägerin", "Heiler", "Heilerin"],
}
RACES = {
    "Albion": ["Briton", "Avalonian", "Highlander", "Saracen", "Inconnu"],
    "Hibernia": ["Celt", "Firbolg", "Elf", "Lurikeen", "Sylvan"],
    "Midgard": ["Norseman", "Troll", "Dwarf", "Kobold", "Valkyn"],
}

# Guilds of every realm of every server: (number, name). The three with rosters
# are marked in ROSTERS below.
GUILD_NAMES = ["Orden der Eisenfaust", "Die Nebelwölfe", "Bund des Nordens", "Silberne Eule",
               "Haus Ährenfeld", "Söhne der Dämmerung", "Der Schwarze Kessel", "Wächter von Thal"]


def guilds_of(server_index, realm_index):
    first = 1000 * (server_index + 1) + 100 * realm_index + 1
    rng = random.Random(server_index * 10 + realm_index)
    names = rng.sample(GUILD_NAMES, 4)
    return [(first + i, name) for i, name in enumerate(names)]


# (server, realm key, guild number) -> how many characters the roster holds
ROSTERS = {
    ("Aldmoor", "alb", 1001): 12,
    ("Eldmark Ost", "mid", 5201): 150,
    ("Brynholt", "hib", 2101): 2000,
}

# The small roster, written out by hand: every case the readers care about.
# (name, laston or None, class, rank, race, level, realm points)
SMALL_ROSTER = [
    ("Aldric Eisenfaust", "Recently", "Paladin", 0, "Briton", 50, 1234567),
    ("Jörg", "3_Days", "Kleriker", 1, "Highlander", 48, 356000),
    ("Ülrike Sturmwind", "7_Days", "Klerikerin", 2, "Avalonian", 50, 890123),
    ("Brann Eichenschild", "2_Weeks", "Druid", 3, "Celt", 45, 12000),
    ("Branna", "Inactive", "Bard", 4, "Firbolg", 39, 0),
    ("O&apos;Fiach", "Recently", "Söldnerin", 5, "Saracen", 50, 2450000),
    ("Äsmira von Thal", "3_Days", "Zauberin", 6, "Inconnu", 44, 51000),
    ("Öskar", None, "Zauberer", 7, "Briton", 20, 0),
    ("Mäxchen Grünwald", "Inactive", "Waffenmeister", 8, "Highlander", 50, 678000),
    ("Sigrun", "7_Days", "Söldner", 9, "Avalonian", 35, 1500),
    ("Elowen Maßholder", "2_Weeks", "Waffenmeisterin", 4, "Saracen", 50, 99999),
    ("Tamsin", "Recently", "Paladina", 2, "Inconnu", 50, 3000000),
]

SYLLABLES = ["al", "bar", "cor", "dun", "el", "fen", "gar", "hal", "is", "jor", "kel", "lin",
             "mor", "nor", "os", "pen", "quin", "ral", "sig", "tor", "ul", "var", "wyn", "xan",
             "yr", "zor", "ä", "ö", "ü", "ei", "au", "th"]
LAST_NAMES = ["Eisenfaust", "Sturmwind", "Grünwald", "Maßholder", "Ährenfeld", "Dornbusch",
              "Schattenfell", "Übelacker", "Nebelhorn", "Steinbrecher", "O&apos;Dalaigh"]


def made_up_names(count, rng):
    seen = set()
    names = []
    while len(names) < count:
        word = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(2, 3)))
        word = word[0].upper() + word[1:]
        if word.casefold() in seen or len(word) < 3:
            continue
        seen.add(word.casefold())
        if rng.random() < 0.5:
            word += " " + rng.choice(LAST_NAMES)
        names.append(word)
    return names


def generated_roster(count, realm, seed):
    rng = random.Random(seed)
    rows = []
    for i, name in enumerate(made_up_names(count, rng)):
        laston = None if i % 97 == 13 else LASTON[i % len(LASTON)]
        rows.append((name, laston, rng.choice(CLASSES[realm]), i % 10, rng.choice(RACES[realm]),
                     rng.randint(1, 50), rng.randint(0, 5000000)))
    return rows


def character_xml(row, split_tag=False):
    name, laston, cls, rank, race, level, rp = row
    attrs = f'name="{name}"'
    if laston is not None:
        attrs += ("\n      " if split_tag else " ") + f'laston="{laston}"'
    return (f"  <character {attrs}>\n"
            f"    <class>{cls}</class>\n"
            f"    <guildrank>{rank}</guildrank>\n"
            f"    <race>{race}</race>\n"
            f"    <level>{level}</level>\n"
            f"    <totalrp>{rp}</totalrp>\n"
            f"  </character>\n")


def roster_xml(guild_name, number, realm, rows, seed):
    rng = random.Random(seed)
    active = [r for r in rows if r[1] in ("Recently", "3_Days", "7_Days")]
    slug = "".join(c for c in guild_name.lower() if c.isalnum())
    head = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<guild name="{guild_name}" id="{number}" TimeStamp="2026-12-01 18:30:00" '
            f'realm="{realm}" guildrp="{sum(r[6] for r in rows)}" '
            f'activemembers="{max(1, len(active) * 2 // 3)}" activechars="{len(active)}" '
            f'contacturl="mailto:gildenleitung@{slug}.example" '
            f'websiteurl="http://www.{slug}.example/" '
            f'sshield="http://herald.example/shields/{rng.randint(100, 999)}.png" '
            f'semblem="http://herald.example/emblems/{rng.randint(100, 999)}.png" '
            f'alliance="Bund des Nordens">\n')
    body = "".join(character_xml(row, split_tag=(i == 2 and len(rows) == 12))
                   for i, row in enumerate(rows))
    return head + body + "</guild>\n"


# Fennwald: the guild chooser's cases, written out by hand. Raw attribute text:
# (guild_id value, name value or None for a guild without a name attribute).
FENNWALD = "Fennwald"
FENNWALD_GUILDS = {
    "alb": [
        ("7107", "Zwielicht"),
        ("7103", "Ährenhüter"),
        ("7105", "Klingen &amp; Schilde"),
        ("7101", "Orden der Eisenfaust"),
        ("7108", "Schwert/Schild"),
        ("7102", "O&apos;Briens Erben"),
        ("7110", "Orden der Eisenfaust"),
        ("71x4", "Falsche Nummer"),
        ("7109", None),
        ("7106", "öde Wacht"),
        ("7111", "Übermut"),
        ("7112", "Bär's Höhle"),
        ("7113", ".."),
        ("7114", ""),
        ("7115", "&lt;Die Wölfe&gt; &#228;&#xDF;"),
    ],
    "hib": [],
    "mid": [("7301", "Nordlicht"), ("7302", "Sturmfels")],
}


def fennwald_guild_lists():
    for key, guilds in FENNWALD_GUILDS.items():
        lines = "".join(
            f'  <guild guild_id="{n}" realm="{REALMS[key]}"/>\n' if name is None else
            f'  <guild guild_id="{n}" name="{name}" realm="{REALMS[key]}"/>\n'
            for n, name in guilds)
        write(f"servers/{FENNWALD}/guild_list_{key}.xml",
              f'<?xml version="1.0" encoding="UTF-8"?>\n'
              f'<guild_list server="{FENNWALD}" realm="{REALMS[key]}">\n{lines}</guild_list>\n')
# --- Rosters for the character update and import cases (Aldmoor 1002-1004) ---
# Written out by hand, each element exactly as listed: a field given as None is
# left out of the character, so the readers' handling of missing pieces shows.
# (name, laston, class, guildrank, race, level, totalrp)
UPDATE_CASES_ROSTER = [
    ("Bobby", "Recently", "Paladin", "1", "Briton", "40", "1000"),
    ("Rolf Smith", "3_Days", "Kleriker", "2", "Highlander", "41", "2000"),
    ("Anna Lena Maier", "7_Days", "Zauberin", "3", "Avalonian", "42", "3000"),
    ("Gero", "2_Weeks", "Söldner", None, "Saracen", "43", "4000"),
    ("Hilda", "Recently", "Paladina", "5", "Inconnu", "44", "5000"),
    ("Dorin Eichel", "Recently", "druid", "6", "Celt", "45", "6000"),
    ("Dana", "Recently", "Druide", "7", "Elf", "46", "7000"),
    ("Barne", "Recently", "BARD", "8", "Lurikeen", "47", "8000"),
    ("Kaj", "Inactive", "", "9", "", "50a", ""),
    ("Lutz", None, "Waffenmeister", "1.5", "Briton", "48", "12,5"),
    ("Tom&amp;Jerry", "Recently", "Zauberer", "2", "Briton", "30", "300"),
    ("&lt;i&gt;Kursiv", "3_Days", "Kleriker", "3", "Briton", "31", "310"),
    ("O&apos;Brien Mac&amp;Co", "7_Days", "Söldnerin", "4", "Saracen", "32", "320"),
]

IMPORT_CASES_ROSTER = [
    ("Arvid", "Recently", "Paladin", "0", "Briton", "50", "100"),
    ("Birte Sommer", "Inactive", "Kleriker", "1", "Highlander", "49", "200"),
    ("Carla", "INACTIVE", "Zauberin", "2", "Avalonian", "48", "300"),
    ("Detlef", "inactive", "Söldner", "3", "Saracen", "47", "400"),
    ("Finn Eichel", "3_Days", "Paladin", "4", "Briton", "46", "500"),
    ("Finn Buche", "Recently", "Kleriker", "5", "Briton", "45", "600"),
    ("Greta", None, "Zauberer", "6", "Inconnu", "44", "700"),
    ("Ilse Winter", "2_Weeks", "Druid", "7", "Celt", "43", "800"),
    ("Tom&amp;Jerry", "Recently", "Zauberer", "2", "Briton", "30", "300"),
    ("&lt;i&gt;Kursiv", "3_Days", "Kleriker", "3", "Briton", "31", "310"),
    ("O&apos;Brien Mac&amp;Co", "7_Days", "Söldnerin", "4", "Saracen", "32", "320"),
]

SINGLE_CHARACTER_ROSTER = [
    ("Einsam Wolf", "Recently", "Bard", "1", "Firbolg", "50", "4242"),
]


def case_character_xml(row):
    name, laston, cls, rank, race, level, rp = row
    attrs = f'name="{name}"' + (f' laston="{laston}"' if laston is not None else "")
    children = "".join(f"    <{tag}>{value}</{tag}>\n"
                       for tag, value in (("class", cls), ("guildrank", rank), ("race", race),
                                          ("level", level), ("totalrp", rp))
                       if value is not None)
    return f"  <character {attrs}>\n{children}  </character>\n"


def case_roster_xml(guild_tag, rows):
    body = "".join(case_character_xml(row) for row in rows)
    return f'<?xml version="1.0" encoding="UTF-8"?>\n{guild_tag}\n{body}</guild>\n'


def write_case_rosters():
    names = dict(guilds_of(SERVERS.index("Aldmoor"), list(REALMS).index("alb")))
    full_tag = ('<guild name="{name}" id="{number}" TimeStamp="2026-12-02 20:15:00" '
                'realm="Albion" guildrp="123456" activemembers="6" activechars="9" '
                'contacturl="mailto:rat@{slug}.example" websiteurl="http://{slug}.example/" '
                'sshield="http://herald.example/shields/1{number}.png" '
                'semblem="http://herald.example/emblems/1{number}.png" '
                'alliance="Bund &amp; Bande">')
    for number, rows in ((1002, UPDATE_CASES_ROSTER), (1003, IMPORT_CASES_ROSTER)):
        name = names[number]
        slug = "".join(c for c in name.lower() if c.isalnum())
        write(f"servers/Aldmoor/guilds/{number}.xml",
              case_roster_xml(full_tag.format(name=name, number=number, slug=slug), rows))
    # Attribute names in other letter case, one attribute missing (alliance).
    single_tag = (f'<guild name="{names[1004]}" id="1004" timestamp="2026-12-03 07:05:00" '
                  'REALM="Albion" GuildRP="4242" activeMembers="1" activechars="1" '
                  'contacturl="" websiteurl="http://eisenfaust.example/" '
                  'sshield="http://herald.example/shields/4.png" '
                  'semblem="http://herald.example/emblems/4.png">')
    write("servers/Aldmoor/guilds/1004.xml", case_roster_xml(single_tag, SINGLE_CHARACTER_ROSTER))


# --- An English server: Thornwick, with one roster of English class names ---
# For English pages: the roster's own class names and their English plurals
# (Armsman/Armsmen and Mercenary/Mercenaries are irregular).
THORNWICK = "Thornwick"
THORNWICK_GUILDS = {
    "alb": [("8101", "The Iron Lanterns"), ("8102", "Wardens of the Vale")],
    "hib": [("8201", "Emerald Thistle")],
    "mid": [("8301", "Frostbound Oath")],
}
# (name, laston or None, class, rank, race, level, realm points)
ENGLISH_ROSTER = [
    ("Rowan Ashford", "Recently", "Armsman", 0, "Briton", 50, 2345678),
    ("Edric", "3_Days", "Armsman", 1, "Highlander", 47, 412000),
    ("Maud Fairweather", "7_Days", "Cleric", 2, "Avalonian", 50, 1100000),
    ("Piers", "2_Weeks", "Mercenary", 3, "Saracen", 44, 88000),
    ("Tilda Marsh", "Recently", "Mercenary", 3, "Briton", 50, 950),
    ("Gideon Crane", "Inactive", "Wizard", 4, "Avalonian", 39, 0),
    ("Nell", "Recently", "Minstrel", 5, "Inconnu", 50, 1500000),
    ("Osric Vale", "3_Days", "Friar", 2, "Highlander", 45, 230500),
    ("Wynn", None, "Scout", 6, "Saracen", 22, 0),
    ("Hester Quill", "7_Days", "Theurgist", 1, "Half Ogre", 50, 3000001),
]


def write_thornwick():
    for key, guilds in THORNWICK_GUILDS.items():
        lines = "".join(f'  <guild guild_id="{n}" name="{name}" realm="{REALMS[key]}"/>\n'
                        for n, name in guilds)
        write(f"servers/{THORNWICK}/guild_list_{key}.xml",
              f'<?xml version="1.0" encoding="UTF-8"?>\n'
              f'<guild_list server="{THORNWICK}" realm="{REALMS[key]}">\n{lines}</guild_list>\n')
    active = [r for r in ENGLISH_ROSTER if r[1] in ("Recently", "3_Days", "7_Days")]
    head = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<guild name="The Iron Lanterns" id="8101" TimeStamp="2026-12-04 21:45:00" '
            f'realm="Albion" guildrp="{sum(r[6] for r in ENGLISH_ROSTER)}" '
            f'activemembers="5" activechars="{len(active)}" '
            f'contacturl="mailto:officers@ironlanterns.example" '
            f'websiteurl="http://www.ironlanterns.example/" '
            f'sshield="http://herald.example/shields/811.png" '
            f'semblem="http://herald.example/emblems/811.png" '
            f'alliance="Ashen Accord">\n')
    body = "".join(character_xml(row) for row in ENGLISH_ROSTER)
    write(f"servers/{THORNWICK}/guilds/8101.xml", head + body + "</guild>\n")


def write(path, text):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    servers = "".join(f'  <server name="{s}" type="{"classic" if " " in s else "normal"}"/>\n'
                      for s in SERVERS + [FENNWALD, THORNWICK])
    write("servers.xml", f'<?xml version="1.0" encoding="UTF-8"?>\n<servers>\n{servers}</servers>\n')

    for si, server in enumerate(SERVERS):
        for ri, (key, realm) in enumerate(REALMS.items()):
            guilds = guilds_of(si, ri)
            lines = "".join(f'  <guild guild_id="{n}" name="{name}" realm="{realm}"/>\n'
                            for n, name in guilds)
            write(f"servers/{server}/guild_list_{key}.xml",
                  f'<?xml version="1.0" encoding="UTF-8"?>\n'
                  f'<guild_list server="{server}" realm="{realm}">\n{lines}</guild_list>\n')

    for (server, key, number), count in ROSTERS.items():
        realm = REALMS[key]
        name = dict(guilds_of(SERVERS.index(server), list(REALMS).index(key)))[number]
        rows = SMALL_ROSTER if count == 12 else generated_roster(count, realm, number)
        write(f"servers/{server}/guilds/{number}.xml", roster_xml(name, number, realm, rows, number))

    fennwald_guild_lists()
    write_case_rosters()
    write_thornwick()


if __name__ == "__main__":
    main()
