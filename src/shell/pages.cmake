# kelvorn_shellpages
