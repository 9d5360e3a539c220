# kelvorn_htmllabel: Qt surface and the HTMLLabel widget; kelvorn-html tool.
