# kelvorn_htmlcore: element model, parser, layout, fixed-metric surface.
