// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/xmltext.h"

#include <gtest/gtest.h>

using kelvorn::roster::DecodeXmlText;

TEST(XmlText, DecodesEntitiesAndCharacterReferences) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        // plain text stays
        {"Die Recken", "Die Recken"},
        {"", ""},
        // the five predefined entities
        {"&#196;rger &amp; Co", "Ärger & Co"},
        {"&lt;i&gt; &quot;x&quot; O&apos;Neil", "<i> \"x\" O'Neil"},
        // a decoded "&amp;" is not decoded twice
        {"&amp;lt;", "&lt;"},
        // numeric references, decimal and hexadecimal
        {"M&#252;ller &#xDF; &#X1F600;", "Müller ß 😀"},
        // what is no reference stays as it is
        {"Tom & Jerry", "Tom & Jerry"},
        {"&nbsp;&unknown;&#;&#x;&#12a;&#-5;&", "&nbsp;&unknown;&#;&#x;&#12a;&#-5;&"},
        {"&#0;&#xD800;&#x110000;", "&#0;&#xD800;&#x110000;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeXmlText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
