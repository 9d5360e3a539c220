# parsing and layout tests
