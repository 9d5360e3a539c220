#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fills a Kelvorn home folder with a made-up guild, for screenshots and demos.

    scripts/make-demo-guild.py HOME
"""
import os
import sqlite3
import sys

GUILD = "Die Recken"
MEMBERS = [
    # name, last name, race, class, level, rank, realm points, main, last login
    ("Aldric", "Eisenfaust", "Briton", "Paladin", 50, 0, 1834522, " ", "kürzlich"),
    ("Brunhild", "Sturmwind", "Norseman", "Skald", 50, 2, 412903, " ", "3 Tage"),
    ("Caelin", " ", "Celt", "Druid", 47, 4, 120455, " ", "7 Tage"),
    ("Dorwin", "Hammerschlag", "Dwarf", "Schmied", 44, 5, 65012, "Aldric", "2 Wochen"),
    ("Elfriede", " ", "Avalonian", "Zauberin", 50, 3, 980211, "Aldric", "kürzlich"),
    ("Fenrik", "Nebelgrau", "Troll", "Krieger", 38, 7, 12034, " ", "inaktiv"),
    ("Gundula", " ", "Highlander", "Bard", 50, 1, 1502330, " ", "kürzlich"),
    ("Hagen", "von Tronje", "Briton", "Söldner", 50, 2, 777001, "Gundula", "3 Tage"),
    ("Isolde", " ", "Saracen", "Heilerin", 29, 9, 1200, " ", ""),
]
RANKS = {0: "Gildenmeister", 1: "Rat", 2: "Offizier", 9: "Rekrut"}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    home = sys.argv[1]
    folder = os.path.join(home, "Gilden", GUILD)
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, GUILD.replace(" ", "_") + ".sqlite")
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE tblMembers ([Name] text(50) COLLATE NOCASE, "
               "LastName text(50) COLLATE NOCASE, Race text(50) COLLATE NOCASE, "
               "[Class] text(50) COLLATE NOCASE, [Level] long, Rank long, RP long, "
               "MainChar text(50) COLLATE NOCASE, LastOn text(50) COLLATE NOCASE)")
    db.execute("CREATE TABLE tblRanks ([ID] long, [Name] text(50) COLLATE NOCASE)")
    for n in range(10):
        db.execute("INSERT INTO tblRanks ([ID], [Name]) VALUES (?, ?)", (n, RANKS.get(n)))
    db.executemany("INSERT INTO tblMembers VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   [(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]) for m in MEMBERS])
    db.commit()
    db.close()
    crlf = "\r\n"
    with open(os.path.join(folder, GUILD.replace(" ", "_") + ".ini"), "w",
              encoding="cp1252", newline="") as ini:
        ini.write(crlf.join(["[Info]", "Server=Excalibur", "Realm=Albion",
                             "TimeStamp=2026-12-01 18:30:00", "ActiveMembers=5",
                             "ActiveChars=8", ""]))
    with open(os.path.join(home, "kelvorn.ini"), "w", encoding="cp1252", newline="") as ini:
        ini.write(crlf.join(["[Settings]", "Guild=" + GUILD,
                             "URL=http://127.0.0.1:8080/herald/servers/Excalibur/guilds/1.xml",
                             ""]))


if __name__ == "__main__":
    main()
