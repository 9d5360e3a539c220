# page tests
