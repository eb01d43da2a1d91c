-- The rows of the sales area every sales program reads: customers, their
-- items and prices, and the settings, parameters and messages of the area.

-- ==== Reference rows ====
